#include "editing/list_changes.h"

#include "allocation/allocation_refresh.h"
#include "grid/list_boxes.h"
#include "grid/view_kind.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace {

const QString class_title = QStringLiteral("Redigera klasslista");

enum class EditedList { subjects, staff, classes, rooms };

// What differs between the four lists.
struct ListChangeRules {
    EditedList kind;
    QStringList captions;
    QString EntityLists::*list_text;
    int16_t EntityLists::*count;
    std::span<const QString> (*keys)(const Timetable&);
    void (*parse)(Session&);
    // The lessons' code lists of the kind; none for subjects, which lessons name by index.
    TrackedColumn<QString> LessonStore::*lesson_codes;
    // The refusal for lessons: the listing's heading, the message's first
    // part before the designation for one and for several, its further lines.
    QString heading;
    QString one_removed;
    QString several_removed;
    QString second_line;
    QString third_line;
    QString title;
    // The refusal for the allocation, around the designation.
    QString allocation_before;
    QString allocation_after;
    QString allocation_title;
};

const ListChangeRules& rules_of(EditedList kind) {
    static const ListChangeRules rules[] = {
        {EditedList::subjects, {QStringLiteral("Ämneslista"), QStringLiteral("Verksamhetslista")},
         &EntityLists::subject_list_text, &EntityLists::subject_count,
         [](const Timetable& t) { return std::span<const QString>(t.subject_designations); }, parse_subject_list,
         nullptr, QStringLiteral("Borttagna men återställda ämnesbeteckningar"),
         QStringLiteral("Använd ämnesbeteckning "), QStringLiteral("Använda ämnesbeteckningar "),
         QStringLiteral("Se Översikten. Tidigare ämneslista återställs."),
         QStringLiteral("Ändring av ämnesbeteckning görs genom högerklick på lektion."),
         QStringLiteral("Redigera ämneslista"), QStringLiteral("I tjänstefördelningen använd ämnesbeteckning "),
         QStringLiteral(" har tagits bort! Tidigare ämneslista återställs. Ändring av ämnesbeteckning görs genom "
                        "högerklick på lektion."),
         QStringLiteral("Redigera ämneslista")},
        {EditedList::staff, {QStringLiteral("Personallista")}, &EntityLists::staff_list_text, &EntityLists::staff_count,
         [](const Timetable& t) { return std::span<const QString>(t.staff_signatures); }, parse_staff_list,
         &LessonStore::lesson_staff, QStringLiteral("Borttagna men återställda signaturer"),
         QStringLiteral("Använd signatur "), QStringLiteral("Använda signaturer "),
         QStringLiteral("Se Översikten. Tidigare personallista återställs."), QString(),
         QStringLiteral("Redigera personallista"), QStringLiteral("I tjänstefördelningen använd signatur "),
         QStringLiteral(" har tagits bort! Tidigare signaturlista återställs."),
         QStringLiteral("Redigera signaturlista")},
        {EditedList::classes, {QStringLiteral("Klasslista")}, &EntityLists::class_list_text, &EntityLists::class_count,
         [](const Timetable& t) { return std::span<const QString>(t.class_designations); }, parse_class_list,
         &LessonStore::lesson_classes, QStringLiteral("Borttagna men återställda klassbeteckningar"),
         QStringLiteral("Använd klassbeteckning "), QStringLiteral("Använda klassbeteckningar "),
         QStringLiteral("Se Översikten. Tidigare klasslista återställs."), QString(), class_title,
         QStringLiteral("I tjänstefördelningen använd klassbeteckning "),
         QStringLiteral(" har tagits bort! Tidigare klasslista återställs."), class_title},
        {EditedList::rooms, {QStringLiteral("Salslista"), QStringLiteral("Platslista")}, &EntityLists::room_list_text,
         &EntityLists::room_count,
         [](const Timetable& t) { return std::span<const QString>(t.room_designations); }, parse_room_list,
         &LessonStore::lesson_rooms, QStringLiteral("Borttagna men återställda sals-/platsbeteckningar"),
         QStringLiteral("Använd beteckning "), QStringLiteral("Använda beteckningar "),
         QStringLiteral("Se Översikten. Tidigare lista återställs."), QString(),
         QStringLiteral("Redigera salar/platser"), QString(), QString(), QString()},
    };
    return rules[static_cast<int>(kind)];
}

const ListChangeRules* rules_of_caption(const QString& caption) {
    for (EditedList kind : {EditedList::subjects, EditedList::staff, EditedList::classes, EditedList::rooms})
        if (rules_of(kind).captions.contains(caption)) return &rules_of(kind);
    return nullptr;
}

// The keys of the new list, found as the searches find them: the first equal entry.
class NewKeys {
public:
    NewKeys(std::span<const QString> keys, int count) {
        for (int j = count; j >= 1; --j) first_[keys[j]] = j;
    }
    // Index 1..count of the key; 0 when the new list does not hold it.
    int index_of(QStringView key) const {
        const auto found = first_.find(key);
        return found == first_.end() ? 0 : found->second;
    }

private:
    std::unordered_map<QStringView, int, TextHash, std::equal_to<>> first_;
};

// The old keys by index: entries 1..count; entry 0 stands for every index
// that names no entry, and holds the empty text.
struct OldKeys {
    std::vector<QString> keys;
    // For each old index, its index in the new list (0 when gone).
    std::vector<int> new_index;

    int in_range(int index) const { return index >= 1 && index < static_cast<int>(keys.size()) ? index : 0; }
};

// The number of codes in a code list; "000X" alone holds none.
int code_at(const QString& codes, int k) { return entity_code_index(codes.mid(4 * k, 4)); }

// Which removed designations lessons use: none (0), one (1) or several (2).
struct RemovedUse {
    int count = 0;
    QString first;
};

// Marks every lesson that uses a designation the new list lacks.
RemovedUse check_lessons(Timetable& t, const ListChangeRules& rules, const OldKeys& old) {
    RemovedUse removed;
    auto check = [&](int lesson, int old_index) {
        if (old.new_index[old_index] > 0) return;
        const QString& key = old.keys[old_index];
        t.listing_marks[lesson] = 4;
        if (removed.first.isEmpty()) {
            removed.first = key;
            removed.count = 1;
        } else if (key != removed.first) {
            removed.count = 2;
        }
    };
    for (int i = 1; i <= t.lesson_count; ++i) {
        if (!rules.lesson_codes) {
            // Empty rows, blocks and indexes beyond the old list name no subject.
            const int subject = old.in_range(t.lesson_table[i][col_subject]);
            if (!old.keys[subject].isEmpty()) check(i, subject);
            continue;
        }
        const QString& codes = (t.*rules.lesson_codes)[i];
        for (int k = 0, n = code_count(codes); k < n; ++k) check(i, old.in_range(code_at(codes, k)));
    }
    return removed;
}

void remap_lessons(Timetable& t, const ListChangeRules& rules, const OldKeys& old) {
    for (int i = 1; i <= t.lesson_count; ++i) {
        if (!rules.lesson_codes) {
            int16_t& subject = t.lesson_table[i][col_subject];
            const int index = old.in_range(subject);
            if (!old.keys[index].isEmpty()) subject = static_cast<int16_t>(old.new_index[index]);
            continue;
        }
        QString& codes = (t.*rules.lesson_codes)[i];
        for (int k = 0, n = code_count(codes); k < n; ++k)
            codes.replace(4 * k, 4, make_entity_code(old.new_index[old.in_range(code_at(codes, k))]));
    }
}

// The recent classes and staff members follow their entries to their new
// indexes; an entry gone from the list leaves them.
void remap_recent_codes(Session& session, const ListChangeRules& rules, const OldKeys& old) {
    ViewState& view = session.view;
    QString* codes = rules.kind == EditedList::classes ? &view.recent_class_codes
                     : rules.kind == EditedList::staff ? &view.recent_staff_codes
                                                     : nullptr;
    if (!codes) return;
    QString kept;
    for (int k = 0, n = code_count(*codes); k < n; ++k)
        if (const int index = old.new_index[old.in_range(code_at(*codes, k))]; index > 0)
            kept += make_entity_code(index);
    *codes = kept;
}

QString lesson_refusal(const ListChangeRules& rules, const RemovedUse& removed) {
    QString text = removed.count == 1 ? rules.one_removed + removed.first
                                      : rules.several_removed + removed.first + QStringLiteral("...");
    text += QStringLiteral(" har tagits bort!") + crlf + rules.second_line;
    if (!rules.third_line.isEmpty()) text += crlf + rules.third_line;
    return text;
}

void refuse_for_allocation(Session& session, const ListChangeRules& rules, const QString& designation) {
    session.dialogs.message(rules.allocation_before + designation + rules.allocation_after, rules.allocation_title,
                            MessageIcon::Exclamation);
}

// The words of a class key or of a work unit's classes, cut at blanks and commas.
QStringList class_words(const QString& text) {
    QStringList words;
    for (SplitResult cut = split_fields(text); !cut.split_first.isEmpty(); cut = split_fields(cut.split_rest))
        words.append(cut.split_first);
    return words;
}

// Asks whether a removed class may leave a work unit: OK, or Cancel, which
// says that the class list is put back.
bool drop_class_from_unit(Session& session, const QString& word, const QString& unit) {
    const QString question = QStringLiteral("Borttagen klass ") + word + QStringLiteral(" ingår i arbetsenhet ") +
                             unit + QStringLiteral(". Vill du ta bort klassen?");
    if (session.dialogs.question(question, class_title, QuestionButtons::OkCancel, MessageIcon::Exclamation) ==
        Answer::Ok)
        return true;
    session.dialogs.message(QStringLiteral("Klasslistan, även ev. andra nu borttagna klasser, återställs."),
                            class_title, MessageIcon::Information);
    return false;
}

// Drops the removed classes from the work units, each after the user's OK;
// false after a Cancel.
bool keep_work_unit_classes(Session& session, const NewKeys& keys) {
    Settings& s = session.settings;
    for (int i = 1; i <= s.work_unit_count; ++i) {
        QStringList kept;
        for (const QString& word : class_words(s.work_units[i].members)) {
            if (keys.index_of(word) > 0)
                kept.append(word);
            else if (!drop_class_from_unit(session, word, s.work_units[i].name))
                return false;
        }
        s.work_units[i].members = kept.join(u' ');
    }
    return true;
}

// Drops the removed classes from the class keys of the posts; a post that
// would keep none of its classes, one class or several, refuses the change
// (false), named by its first removed class.
bool keep_post_classes(Session& session, TextGrid& posts, int column, const NewKeys& keys) {
    for (int row = 1; row < posts.row_count(); ++row) {
        QStringList kept;
        QString first_removed;
        for (const QString& word : class_words(posts.cell(row, column))) {
            if (keys.index_of(word) > 0)
                kept.append(word);
            else if (first_removed.isEmpty())
                first_removed = word;
        }
        if (kept.isEmpty() && !first_removed.isEmpty()) {
            refuse_for_allocation(session, rules_of(EditedList::classes), first_removed);
            return false;
        }
        posts.set_cell(row, column, kept.join(u' '));
    }
    return true;
}

// The classes that the work units and the allocation's posts name: removed
// classes leave them, unless the user cancels or a post names nothing else.
// A refusal leaves the work units and both grids as they were.
bool allocation_allows_classes(Session& session, const NewKeys& keys) {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    const auto work_units = s.work_units;
    const int16_t work_unit_count = s.work_unit_count;
    const TextGrid staff_posts = t.staff_posts;
    const TextGrid subject_posts = t.subject_posts;
    if (keep_work_unit_classes(session, keys) &&
        keep_post_classes(session, t.subject_posts, subject_post_class_key, keys) &&
        keep_post_classes(session, t.staff_posts, staff_post_class_key, keys))
        return true;
    s.work_units = work_units;
    s.work_unit_count = work_unit_count;
    t.staff_posts = staff_posts;
    t.subject_posts = subject_posts;
    return false;
}

// The first designation that the grid's column shows and the new list lacks.
std::optional<QString> missing_in_allocation(const TextGrid& posts, int column, const NewKeys& keys) {
    for (int row = 1; row < posts.row_count(); ++row) {
        const QString shown = posts.cell(row, column);
        if (!shown.isEmpty() && keys.index_of(shown) == 0) return shown;
    }
    return std::nullopt;
}

bool allocation_allows(Session& session, const ListChangeRules& rules, const NewKeys& keys) {
    const Timetable& t = session.timetable;
    if (rules.kind == EditedList::classes) return allocation_allows_classes(session, keys);
    if (rules.kind == EditedList::rooms) return true;
    // Subjects and staff members are looked up where the grids show them,
    // on the first post of each.
    const std::optional<QString> missing =
        rules.kind == EditedList::subjects ? missing_in_allocation(t.subject_posts, subject_post_subject_display, keys)
                                         : missing_in_allocation(t.staff_posts, staff_post_signature_display, keys);
    if (missing) refuse_for_allocation(session, rules, *missing);
    return !missing;
}

// The passive panel of the split view holds its class, staff member or room
// by index, which a changed list may give to another entry: the index follows
// the designation that the panel's caption shows, and when that has left the
// list, the split view ends.
void follow_passive_panel(Session& session) {
    ViewState& view = session.view;
    if (view.split_view_state == 0) return;
    ViewSelection& passive = view.split_view_state == 1 ? view.lower : view.upper;
    int16_t* index = passive.view_kind == view_class   ? &passive.class_
                     : passive.view_kind == view_staff ? &passive.staff
                     : passive.view_kind == view_room  ? &passive.room
                                                       : nullptr;
    if (!index || passive.object_text.isEmpty()) return;
    const int entry = find_object_entry(session, passive.view_kind, passive.object_text);
    if (entry > 0)
        *index = static_cast<int16_t>(entry);
    else
        call_hook(session.main_window.end_split_view);
}

void put_back(Session& session, const ListChangeRules& rules, const QString& old_text) {
    session.timetable.*rules.list_text = old_text;
    rules.parse(session);
}

// Stores and parses the new list, checks it, and re-indexes every lesson;
// the editor's outcome when the change is refused.
std::optional<ListChangeOutcome> change_list(Session& session, const ListChangeRules& rules, const QString& edited) {
    Timetable& t = session.timetable;
    session.modified = true;
    const QString old_text = t.*rules.list_text;
    OldKeys old;
    const std::span<const QString> keys = rules.keys(t);
    old.keys.assign(keys.begin(), keys.begin() + t.*rules.count + 1);
    old.keys[0].clear();

    t.*rules.list_text = edited;
    rules.parse(session);
    const NewKeys new_keys(rules.keys(t), t.*rules.count);
    old.new_index.resize(old.keys.size());
    std::transform(old.keys.begin(), old.keys.end(), old.new_index.begin(),
                   [&new_keys](const QString& key) { return new_keys.index_of(key); });

    const RemovedUse removed = check_lessons(t, rules, old);
    if (removed.count > 0) {
        put_back(session, rules, old_text);
        request_listing(session, rules.heading);
        session.dialogs.message(lesson_refusal(rules, removed), rules.title, MessageIcon::Exclamation);
        return ListChangeOutcome{old_text, false};
    }
    // Putting the old text back into the editor counts there as a change.
    if (!allocation_allows(session, rules, new_keys)) {
        put_back(session, rules, old_text);
        return ListChangeOutcome{old_text, true};
    }
    remap_lessons(t, rules, old);
    remap_recent_codes(session, rules, old);
    follow_passive_panel(session);
    if (rules.kind == EditedList::staff) call_hook(session.main_window.display);
    return std::nullopt;
}

// Lesson rows may mean other lessons now: the undo list and the dialogs that
// hold rows go, and a cross timetable, whose columns name list entries,
// gives way to the class timetables.
void close_list_change(Session& session) {
    clear_undo(session);
    session.windows.unload_lesson_dialog();
    session.windows.unload_bulk_dialog();
    const ViewState& view = session.view;
    if (view.upper.view_kind != view_cross && !(view.split_view_state > 0 && view.lower.view_kind == view_cross))
        return;
    if (view.split_view_state > 0) call_hook(session.main_window.end_split_view);
    if (view.view_kind == view_cross) call_hook(session.main_window.set_view_kind_text, QStringLiteral("Klasser"));
}

}  // namespace

ListChangeOutcome apply_list_changes(Session& session, const QString& caption, const QString& edited_text) {
    const ListChangeRules* rules = rules_of_caption(caption);
    if (!rules) return {edited_text, false};
    Timetable& t = session.timetable;
    std::fill(t.listing_marks.begin(), t.listing_marks.end(), int16_t{0});
    // Stored as the list file reads it back, so that the first save is like every later one.
    const QString stored = stored_list_text(edited_text);
    if (stored != t.*rules->list_text) {
        // Nothing changes while a designation cannot be saved; the editor
        // keeps the text to be put right.
        const DesignationOf of = rules->kind == EditedList::subjects ? DesignationOf::subject : DesignationOf::entry;
        if (const QString refusal = unstorable_list_refusal(stored, of); !refusal.isEmpty()) {
            session.dialogs.message(refusal, rules->title, MessageIcon::Exclamation);
            return {edited_text, true};
        }
        if (const auto refused = change_list(session, *rules, stored)) return *refused;
        // The posts follow the lists' new order now, not at the next opening.
        refresh_staff_allocation(session);
    }
    close_list_change(session);
    return {stored, false};
}
