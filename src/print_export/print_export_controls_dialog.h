#pragma once

#include "platform/controls_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <initializer_list>
#include <utility>

// Small makers and setters for the controls of the print/export dialog:
// each control gets its name as its object name. The names of numbered
// controls and the setting of a box's text are the windows' shared ones.
namespace export_controls {

template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

inline QLabel* label(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QLabel(caption, parent), name);
}

// A heading label of a tab, wrapped over as many lines as it needs.
inline QLabel* heading(QWidget* parent, const QString& name, const QString& caption) {
    QLabel* widget = label(parent, name, caption);
    widget->setWordWrap(true);
    return widget;
}

inline QLineEdit* line(QWidget* parent, const QString& name) { return named(new QLineEdit(parent), name); }

inline QCheckBox* check(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QCheckBox(caption, parent), name);
}

inline QRadioButton* option(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QRadioButton(caption, parent), name);
}

inline QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QGroupBox(caption, parent), name);
}

inline QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                           const QString& tooltip = QString()) {
    QPushButton* widget = named(new QPushButton(caption, parent), name);
    widget->setAutoDefault(false);
    if (!tooltip.isEmpty()) widget->setToolTip(tooltip);
    return widget;
}

inline void set_visible(std::initializer_list<QWidget*> widgets, bool visible) {
    for (QWidget* widget : widgets) widget->setVisible(visible);
}

// Shows the choices of one group of option buttons. A group of which none is
// chosen clears every button, which an exclusive group does not allow by itself.
inline void set_options(std::initializer_list<std::pair<QRadioButton*, bool>> options) {
    for (const auto& [button, chosen] : options) {
        button->setAutoExclusive(false);
        button->setChecked(chosen);
    }
    for (const auto& [button, chosen] : options) button->setAutoExclusive(true);
}

}  // namespace export_controls
