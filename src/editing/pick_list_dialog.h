#pragma once

#include "grid/pick_list.h"
#include "platform/activation_window.h"

#include <QDialog>

class QListWidget;
class QPushButton;
struct Session;

// The shared pick list: a small modal tool window that offers the entries a
// caller filled in and merges the chosen names into dialog_text.
// Its buttons hide it and it keeps its place; closed by its title bar it is
// unloaded: the next use starts it afresh, in its first place.
class PickListDialog : public QDialog, public PickList {
    Q_OBJECT
public:
    explicit PickListDialog(Session& session, QWidget* parent = nullptr);

    QString pick(const PickListRequest& request) override;

    // The activation: beside the lesson dialog or the bulk dialog when one is visible.
    void activation();

    QListWidget* entry_list;
    QPushButton* select_all_button;  // "Välj alla"
    QPushButton* add_button;         // "Lägg till vald(a)"
    QPushButton* close_button;       // "Stäng"
    QPushButton* help_button;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void add_clicked();

    Session& session_;
    QString caption_;
    QString dialog_text_;
    ActivationWatch activation_watch_;
};
