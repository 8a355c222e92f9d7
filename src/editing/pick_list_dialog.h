#pragma once

#include "grid/pick_list.h"
#include "platform/activation_window.h"

#include <QDialog>

class QListWidget;
class QPushButton;
struct Session;

// Form18: the shared pick list, a small modal tool window that offers the
// entries a caller filled in and merges the chosen names into dialog_text.
// Its buttons hide it and it keeps its place; closed by its title bar it is
// unloaded: the next use starts it afresh, in its first place.
class Form18 : public QDialog, public PickList {
    Q_OBJECT
public:
    explicit Form18(Session& session, QWidget* parent = nullptr);

    QString pick(const PickListRequest& request) override;

    // The activation: beside the lesson dialog or the bulk dialog when one is visible.
    void activation();

    QListWidget* List1;
    QPushButton* Command4;  // "Välj alla"
    QPushButton* Command1;  // "Lägg till vald(a)"
    QPushButton* Command2;  // "Stäng"
    QPushButton* Command3;  // "Hjälp"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_click();

    Session& session_;
    QString caption_;
    QString dialog_text_;
    ActivationWatch activation_watch_;
};
