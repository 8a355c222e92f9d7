#include "help/help_popup_dialog.h"

#include "help/context_help.h"
#include "help/help_text_panel.h"
#include "platform/twips.h"
#include "platform/user_dialogs.h"
#include "session/session.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

Form12::Form12(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Hjälp"));
    setModal(true);
    setFixedSize(twips_to_pixels(9000), twips_to_pixels(7500));

    Label1 = new QLabel(QStringLiteral("Markera ord eller avsnittsbeteckning i texten för ytterligare hjälp"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(twips_to_pixels(TwipsRect{120, 90, 4200, 600}));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips_to_pixels(TwipsRect{4440, 60, 4440, 900}));
    RTF = new HelpTextBox(this);
    RTF->setObjectName(QStringLiteral("RTF"));
    RTF->setGeometry(twips_to_pixels(TwipsRect{60, 1020, 8880, 6420}));

    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) show_entry(row);
    });
    RTF->on_mouse_up = [this] { text_mouse_up(); };
}

void Form12::open_modally(const QTextDocumentFragment& section) {
    set_section_text(section);
    exec();
}

void Form12::set_section_text(const QTextDocumentFragment& section) { RTF->show_fragment(section); }

void Form12::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activation();
}

void Form12::activation() {
    const ManualStore& store = manual_store(session_);
    entries_ = initial_popup_entries(store.help_section_start, store.help_section_end);
    refill_list();
    select_entry(1);
}

void Form12::refill_list() {
    const QSignalBlocker blocker(List1);
    for (int i = 0; i < entries_.size(); ++i) {
        if (i < List1->count()) List1->item(i)->setText(entries_[i].text);
        else List1->addItem(entries_[i].text);
    }
    while (List1->count() > entries_.size()) delete List1->takeItem(List1->count() - 1);
}

void Form12::select_entry(int i) {
    {
        const QSignalBlocker blocker(List1);
        List1->setCurrentRow(i);
    }
    show_entry(i);
}

void Form12::show_entry(int i) {
    if (i < 0 || i >= entries_.size()) return;
    const ManualStore& store = manual_store(session_);
    const SectionLookup lookup = find_entry_section(store, entries_[i]);
    if (!lookup.section) {
        report_help_error(session_.dialogs, lookup.error);
        return;
    }
    RTF->show_fragment(store.fragment(*lookup.section));
}

void Form12::text_mouse_up() {
    const SelectionOutcome outcome = follow_selection(entries_, manual_store(session_), RTF->selected_plain_text());
    switch (outcome.kind) {
    case SelectionOutcome::Kind::Nothing:
        return;
    case SelectionOutcome::Kind::NoHelp:
        session_.dialogs.message(QStringLiteral("Ingen hjälp tillgänglig för ") + outcome.key + u'.',
                                 QStringLiteral("Hjälp"), MessageIcon::Exclamation);
        return;
    case SelectionOutcome::Kind::ShowEntry:
        refill_list();
        select_entry(outcome.entry);
        return;
    }
}
