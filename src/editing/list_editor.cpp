/*
 * Keeps the list editor's state: which list it shows (its caption), the text being edited, and the
 * list_editor_changed flag. The flag is raised by edits, sorting and opened files, and cleared by
 * loading, switching, closing and applying. Switching, closing and applying all go through
 * ask_to_keep_list_changes, which hands the caption and text to apply_list_changes only after a
 * Yes. Apply then takes back both the text and the flag from the outcome. The flag must be current
 * before any switch or close, since it decides whether the user is asked at all.
 */
#include "editing/list_editor.h"

#include "editing/list_changes.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A list the editor can show: its caption, its entry in the list box, the list
// text it shows and stores, and the open dialog's title and filter.
struct EditorList {
    QString caption;
    QString entry;
    // Both subject captions point at subject_list_text, and both room captions at room_list_text,
    // so the two captions of a pair show the same stored list under different words.
    QString EntityLists::*list_text;
    QString open_title;
    QString filter;
};

QString list_filter(const QString& name, const char* extension) {
    const QString lower = QString::fromLatin1(extension);
    return QStringLiteral("%1 (*.%2 *.%3);;Alla filer (*)").arg(name, lower, lower.toUpper());
}

// Built once, on the first call; the pointers that list_of_caption and list_of_key return point
// into this vector and stay valid from then on.
const std::vector<EditorList>& editor_lists() {
    static const std::vector<EditorList> lists = {
        {QStringLiteral("Ämneslista"), QStringLiteral("Ämnen"), &EntityLists::subject_list_text,
         QStringLiteral("Öppna ämneslista"), list_filter(QStringLiteral("Ämneslistor"), "amn")},
        {QStringLiteral("Verksamhetslista"), QStringLiteral("Verksamheter"), &EntityLists::subject_list_text,
         QStringLiteral("Öppna verksamhetslista"), list_filter(QStringLiteral("Verksamhetslistor"), "amn")},
        {QStringLiteral("Klasslista"), QStringLiteral("Klasser"), &EntityLists::class_list_text,
         QStringLiteral("Öppna klasslista"), list_filter(QStringLiteral("Klasslistor"), "kla")},
        {QStringLiteral("Personallista"), QStringLiteral("Personal"), &EntityLists::staff_list_text,
         QStringLiteral("Öppna personallista"), list_filter(QStringLiteral("Personallistor"), "sig")},
        {QStringLiteral("Salslista"), QStringLiteral("Salar"), &EntityLists::room_list_text,
         QStringLiteral("Öppna salslista"), list_filter(QStringLiteral("Salslistor"), "sal")},
        {QStringLiteral("Platslista"), QStringLiteral("Platser"), &EntityLists::room_list_text,
         QStringLiteral("Öppna platslista"), list_filter(QStringLiteral("Platslistor"), "sal")},
    };
    return lists;
}

const EditorList* list_of_caption(const QString& caption) {
    for (const EditorList& list : editor_lists())
        if (list.caption == caption) return &list;
    return nullptr;
}

// The key must already be normalized, as switch_list does; the first matching entry wins, and
// nullptr means no entry matches.
const EditorList* list_of_key(const QString& key) {
    for (const EditorList& list : editor_lists())
        if (normalize_designation(list.entry) == key) return &list;
    return nullptr;
}

// The flag rises only on a real difference, so sorting an already sorted list or opening a file
// with the same text leaves the editor unchanged.
void set_text(ListEditorState& state, const QString& text) {
    if (text == state.text) return;
    state.text = text;
    state.list_editor_changed = true;
}

// The lines of a text as the editor cuts them: the text with a line end
// appended, cut at each CR, the character after the CR dropped.
QStringList cut_lines(const QString& text) {
    // The appended line end makes the last line end in a CR, so the loop yields it too: "A\r\nB"
    // becomes "A\r\nB\r\n" and gives "A" and "B". An empty text gives one empty line. Stepping two
    // past each CR skips whatever character follows it; the branch for no further CR keeps any
    // tail after the last one.
    const QString rest = text + crlf;
    QStringList lines;
    qsizetype start = 0;
    while (start < rest.size()) {
        const qsizetype cr = rest.indexOf(u'\r', start);
        if (cr < 0) {
            lines.append(rest.mid(start));
            break;
        }
        lines.append(rest.mid(start, cr - start));
        start = cr + 2;
    }
    return lines;
}

// The sort key of a line: its key with the first character's "Å" and "Ä"
// exchanged, so that plain character order puts "Å" first there.
QString sort_key(const QString& line) {
    // Only the first character is swapped; later characters keep plain code order.
    QString key = normalize_designation(line);
    if (!key.isEmpty() && key[0] == u'Å')
        key[0] = u'Ä';
    else if (!key.isEmpty() && key[0] == u'Ä')
        key[0] = u'Å';
    return key;
}

}  // namespace

// An unknown list_kind gives an empty caption, which matches no list, so open_list_editor then
// leaves the state untouched.
QString list_editor_caption(const Session& session, int list_kind) {
    switch (list_kind) {
    case list_kind_subjects:
        return staff_only(session) ? QStringLiteral("Verksamhetslista") : QStringLiteral("Ämneslista");
    case list_kind_classes:
        return QStringLiteral("Klasslista");
    case list_kind_staff:
        return QStringLiteral("Personallista");
    case list_kind_rooms:
        return session.rooms_word == QLatin1String("Platser") ? QStringLiteral("Platslista")
                                                             : QStringLiteral("Salslista");
    default:
        return {};
    }
}

void open_list_editor(const Session& session, ListEditorState& state, int list_kind) {
    const EditorList* list = list_of_caption(list_editor_caption(session, list_kind));
    if (!list) return;
    state.caption = list->caption;
    state.text = session.timetable.*list->list_text;
    state.list_editor_changed = false;
}

// The combo offers only the lists that suit staff_only. Files may be opened only while there are
// no lessons. switch_list reloads the current caption's text, and may ask first to keep pending
// changes.
void activate_list_editor(Session& session, ListEditorState& state) {
    if (staff_only(session))
        state.combo_items = {QStringLiteral("Verksamheter"), QStringLiteral("Personal"), QStringLiteral("Platser")};
    else
        state.combo_items = {QStringLiteral("Ämnen"), QStringLiteral("Klasser"), QStringLiteral("Personal"),
                             QStringLiteral("Salar")};
    if (const EditorList* list = list_of_caption(state.caption)) switch_list(session, state, list->entry);
    state.open_enabled = session.timetable.lesson_count <= 0;
    state.list_editor_changed = false;
    session.marking.marking_template.fill(0);
}

void edit_list_text(ListEditorState& state, const QString& text) { set_text(state, text); }

// The question comes before the caption changes, so a Yes applies the text under the old list's
// caption. When the combo text matches no entry, the caption and text stay, and the flag is
// cleared either way.
void switch_list(Session& session, ListEditorState& state, const QString& combo_text) {
    state.combo_text = combo_text;
    ask_to_keep_list_changes(session, state, QuestionButtons::YesNo);
    if (const EditorList* list = list_of_key(normalize_designation(combo_text))) {
        state.caption = list->caption;
        state.text = session.timetable.*list->list_text;
    }
    state.list_editor_changed = false;
}

// Cleared first, so that only the outcome decides. The outcome reports a change when it hands back
// the old list after a refusal, or keeps unstorable text, so a later switch or close asks again.
void apply_list_editor(Session& session, ListEditorState& state) {
    state.list_editor_changed = false;
    const ListChangeOutcome outcome = apply_list_changes(session, state.caption, state.text);
    state.text = outcome.text;
    state.list_editor_changed = outcome.changed;
}

// Returns No without asking when nothing changed. After a Yes the answer stays Yes even if
// apply_list_changes refuses the text. Cancel can come back only when the caller offers
// YesNoCancel.
Answer ask_to_keep_list_changes(Session& session, ListEditorState& state, QuestionButtons buttons) {
    if (!state.list_editor_changed) return Answer::No;
    const Answer answer = session.dialogs.question(
        QStringLiteral("Vill du behålla ändringarna i ") + state.caption + QStringLiteral("?"),
        QStringLiteral("Listorna"), buttons, MessageIcon::Question);
    if (answer == Answer::Yes) apply_list_editor(session, state);
    return answer;
}

void close_list_editor(Session& session, ListEditorState& state) {
    ask_to_keep_list_changes(session, state, QuestionButtons::YesNo);
    state.list_editor_changed = false;
}

// On Cancel the flag stays raised and false tells the caller not to close.
bool close_box_list_editor(Session& session, ListEditorState& state) {
    if (ask_to_keep_list_changes(session, state, QuestionButtons::YesNoCancel) == Answer::Cancel) return false;
    state.list_editor_changed = false;
    return true;
}

// Lines are trimmed and blank ones dropped. The stable sort keeps lines with equal keys in their
// earlier order. The join adds no line end after the last line.
QString sort_list_lines(const QString& text) {
    struct Line {
        QString key;
        QString text;
    };
    std::vector<Line> lines;
    for (const QString& cut : cut_lines(text)) {
        const QString line = trim_blanks(cut);
        if (!line.isEmpty()) lines.push_back({sort_key(line), line});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
    QStringList sorted;
    sorted.reserve(static_cast<qsizetype>(lines.size()));
    for (const Line& line : lines) sorted.append(line.text);
    return sorted.join(crlf);
}

void sort_list_text(Session& session, ListEditorState& state) {
    if (session.dialogs.question(QStringLiteral("Vill du sortera visad lista i bokstavsordning?"),
                                 QStringLiteral("Sortera lista"), QuestionButtons::YesNo,
                                 MessageIcon::Question) != Answer::Yes)
        return;
    set_text(state, sort_list_lines(state.text));
}

// An empty read counts as a failure, whether the file could not be opened or is empty. The loaded
// text only raises the flag: nothing is applied until OK.
void open_list_file(Session& session, ListEditorState& state) {
    const EditorList* list = list_of_caption(state.caption);
    if (!list) return;
    const QString path = session.dialogs.open_file_name({list->open_title, list->filter, session.working_folder, {}});
    if (path.isEmpty()) return;
    const QString text = read_list_file(path);
    if (text.isEmpty()) {
        session.dialogs.message(path + QStringLiteral(" kan ej öppnas eller filen är tom."),
                                QStringLiteral("Öppna lista"), MessageIcon::Exclamation);
        return;
    }
    set_text(state, text);
    clear_undo(session);
}

void print_list_text(Session& session, const ListEditorState& state) {
    const QString title = QStringLiteral("Utskrift av lista");
    const auto failure = [&session, &title](const QString& error) {
        session.dialogs.message(QStringLiteral("Fel vid utskrift.") + crlf + error, title, MessageIcon::Exclamation);
    };
    const std::unique_ptr<PageSurface> page = session.windows.open_printer(session.current_printer, state.caption);
    if (!page) {
        failure(QStringLiteral("Skrivaren kunde inte öppnas."));
        return;
    }
    page->set_font_name(QStringLiteral("Times New Roman"));
    page->set_font_size(12);
    page->set_font_bold(false);
    // The left margin is a tenth of the page width, rounded to the nearest unit; a width of 12000
    // gives 1200.
    const int left = static_cast<int>(std::nearbyint(page->page_width() / 10.0));
    const auto print_at_left = [&page, left](const QString& text) {
        page->set_current_x(left);
        page->print(text);
    };
    page->print_line();
    page->print_line();
    print_at_left(session.timetable_path);
    print_at_left(state.caption);
    page->print_line();
    for (const QString& line : cut_lines(state.text)) print_at_left(line);
    // Failure is checked once, after every line has been printed; a failed page is aborted,
    // otherwise a failing end_document is reported with the page's error text.
    if (page->failed()) {
        page->abort();
        failure(page->error_text());
    } else if (!page->end_document()) {
        failure(page->error_text());
    }
}

void show_list_editor_help(Session& session) {
    session.windows.show_manual_section(QStringLiteral("2. Listorna"), QStringLiteral("2.8 Planora"), 1);
}
