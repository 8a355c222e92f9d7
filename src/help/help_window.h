#pragma once

#include <QWidget>

class HelpTextBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
struct Session;

// The help window "Hjälp": the manual's chapters and keyword index beside the
// chosen text. Modeless over the main window; "Stäng" only hides it, its
// close box unloads it.
class HelpWindow : public QWidget {
public:
    // Loads the window. With read_manual the manual is read from its file
    // again; otherwise the window shows what the session's store holds.
    HelpWindow(Session& session, QWidget* parent, bool read_manual);

    // Shows chapter i of chapter_list (0, the empty line, shows chapter 1; 10 the
    // whole manual).
    void choose_chapter(int i);
    // Shows the whole manual at the anchor of the keyword's index row.
    void choose_keyword(QListWidgetItem* item);

    QListWidget* chapter_list;
    QLabel* note_label;
    QLabel* index_label;  // "Index"
    QListWidget* keyword_list;
    QPushButton* close_button;  // "Stäng"
    HelpTextBox* manual_text;

private:
    void load(bool read_manual);
    // The keywords of the index in alphabetical order, each with its row.
    void fill_keyword_list();
    // The selection of one item, without running its handler.
    void select_silently(QListWidget* list, int row);

    Session& session_;
};
