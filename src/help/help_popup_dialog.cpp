/*
 * Runs the modal help popup: a list of entries above a text box that shows the manual section of
 * the selected entry. Every show that is not spontaneous resets the entries to the two starting
 * ones and shows entry 1, so the fragment given to open_modally stays only when entry 1's section
 * cannot be found. A mouse release over the text passes the selection to follow_selection, which
 * may append entries; the list is then brought up to entries_ and the chosen entry is shown. List
 * rows and indices in entries_ match one to one, and refill_list keeps them so.
 */
#include "help/help_popup_dialog.h"

#include "help/context_help.h"
#include "help/help_text_panel.h"
#include "platform/twips.h"
#include "platform/user_dialogs.h"
#include "session/session.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

HelpPopup::HelpPopup(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("HelpPopup"));
    setWindowTitle(QStringLiteral("Hjälp"));
    setModal(true);
    setFixedSize(twips_to_pixels(9000), twips_to_pixels(7500));

    hint_label =
        new QLabel(QStringLiteral("Markera ord eller avsnittsbeteckning i texten för ytterligare hjälp"), this);
    hint_label->setObjectName(QStringLiteral("hint_label"));
    hint_label->setWordWrap(true);
    hint_label->setGeometry(twips_to_pixels(TwipsRect{120, 90, 4200, 600}));
    section_list = new QListWidget(this);
    section_list->setObjectName(QStringLiteral("section_list"));
    section_list->setGeometry(twips_to_pixels(TwipsRect{4440, 60, 4440, 900}));
    section_text = new HelpTextBox(this);
    section_text->setObjectName(QStringLiteral("section_text"));
    section_text->setGeometry(twips_to_pixels(TwipsRect{60, 1020, 8880, 6420}));

    // A row of -1 means there is no current item and shows nothing.
    connect(section_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) show_entry(row);
    });
    section_text->on_mouse_up = [this] { text_mouse_up(); };
}

void HelpPopup::open_modally(const QTextDocumentFragment& section) {
    set_section_text(section);
    // exec() brings on showEvent, whose activation replaces this text with entry 1's section
    // whenever that section is found.
    exec();
}

void HelpPopup::set_section_text(const QTextDocumentFragment& section) { section_text->show_fragment(section); }

void HelpPopup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window system shows the popup again when it is restored after being
    // minimised; that is no new opening, so its sections stay.
    if (!event->spontaneous()) activation();
}

void HelpPopup::activation() {
    const ManualStore& store = manual_store(session_);
    entries_ = initial_popup_entries(store.help_section_start, store.help_section_end);
    refill_list();
    select_entry(1);
}

void HelpPopup::refill_list() {
    // Signals are blocked so that overwriting or removing rows shows no entry; existing items are
    // reused by index and surplus ones deleted.
    const QSignalBlocker blocker(section_list);
    for (int i = 0; i < entries_.size(); ++i) {
        if (i < section_list->count()) section_list->item(i)->setText(entries_[i].text);
        else section_list->addItem(entries_[i].text);
    }
    while (section_list->count() > entries_.size()) delete section_list->takeItem(section_list->count() - 1);
}

void HelpPopup::select_entry(int i) {
    {
        // Blocked so that the call below shows the section exactly once, even when row i was
        // already current and no signal would come.
        const QSignalBlocker blocker(section_list);
        section_list->setCurrentRow(i);
    }
    show_entry(i);
}

void HelpPopup::show_entry(int i) {
    if (i < 0 || i >= entries_.size()) return;
    const ManualStore& store = manual_store(session_);
    const SectionLookup lookup = find_entry_section(store, entries_[i]);
    if (!lookup.section) {
        report_help_error(session_.dialogs, lookup.error);
        return;
    }
    section_text->show_fragment(store.fragment(*lookup.section));
}

void HelpPopup::text_mouse_up() {
    const SelectionOutcome outcome =
        follow_selection(entries_, manual_store(session_), section_text->selected_plain_text());
    switch (outcome.kind) {
    case SelectionOutcome::Kind::Nothing:
        return;
    case SelectionOutcome::Kind::NoHelp:
        session_.dialogs.message(QStringLiteral("Ingen hjälp tillgänglig för ") + outcome.key + u'.',
                                 QStringLiteral("Hjälp"), MessageIcon::Exclamation);
        return;
    case SelectionOutcome::Kind::ShowEntry:
        // follow_selection may have appended entries, so the list is brought up to entries_ before
        // outcome.entry is selected.
        refill_list();
        select_entry(outcome.entry);
        return;
    }
}
