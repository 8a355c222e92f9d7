#pragma once

#include <QWidget>

class HelpTextBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
struct Session;

// planorahelp, "Hjälp": the manual's chapters and keyword index beside the
// chosen text. Modeless over the main window; "Stäng" only hides it, its
// close box unloads it.
class planorahelp : public QWidget {
public:
    // Loads the window. With read_manual the manual is read from its file
    // again; otherwise the window shows what the session's store holds.
    planorahelp(Session& session, QWidget* parent, bool read_manual);

    // Shows chapter i of List1 (0, the empty line, shows chapter 1; 10 the
    // whole manual).
    void choose_chapter(int i);
    // Shows the whole manual at the anchor of the keyword's index row.
    void choose_keyword(QListWidgetItem* item);

    QListWidget* List1;
    QLabel* Label1;
    QLabel* Label2;  // "Index"
    QListWidget* List2;
    QPushButton* Command3;  // "Stäng"
    HelpTextBox* RTF2;

private:
    void load(bool read_manual);
    // The keywords of the index in alphabetical order, each with its row.
    void fill_keyword_list();
    // The selection of one item, without running its handler.
    void select_silently(QListWidget* list, int row);

    Session& session_;
};
