#pragma once

#include "help/help_popup.h"

#include <QDialog>

class HelpTextBox;
class QLabel;
class QListWidget;
class QTextDocumentFragment;
struct Session;

// "Hjälp": the modal popup in which a help button's section of the
// manual is shown, with the sections opened from it by selecting a section
// number or a word in the text.
class HelpPopup : public QDialog {
public:
    HelpPopup(Session& session, QWidget* parent = nullptr);

    // Puts the section into the text and shows the popup modally.
    void open_modally(const QTextDocumentFragment& section);
    // Puts the section into the text, as the help button asked for it.
    void set_section_text(const QTextDocumentFragment& section);

    // Each time the popup is shown: the two fixed entries, entry 1 selected.
    void activation();
    // Selects entry i in the list and shows its section.
    void select_entry(int i);
    // Shows entry i's section; after an error the text stays as it was.
    void show_entry(int i);
    // After a mouse button release over the text: follows the selection.
    void text_mouse_up();

    // The entries of section_list, each with its section's anchors
    // (section_from, section_to).
    const QList<PopupEntry>& entries() const { return entries_; }

    QLabel* hint_label;
    QListWidget* section_list;
    HelpTextBox* section_text;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the entries that follow_selection added.
    void refill_list();

    Session& session_;
    QList<PopupEntry> entries_;
};
