#include "allocation/allocation_files.h"

#include "model/text_helpers.h"
#include "model/text_holds.h"
#include "model/text_rules.h"
#include "model/text_table.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace {

const QString wishes_key = QStringLiteral("Önskemål:");
const QString posts_key = QStringLiteral("Poster:");
const QString work_units_key = QStringLiteral("Arbetsenheter:");
const QString end_of_wishes = QStringLiteral("//SLUT//");

// The wish text as it is written: blank lines (and blanks) at its start left out.
QString written_wish_text(QString wish) {
    while (wish.startsWith(QLatin1String("\r\n"))) wish = trim_blanks(wish.mid(2));
    return wish;
}

// Whether the row is written: a wish text of blank lines alone is no content.
bool has_content(const StaffDetailRecord& row) {
    return !row.service_percent.isEmpty() || !row.class_teacher_text.isEmpty() ||
           !written_wish_text(row.wish_text).isEmpty();
}

// The trimmed lines of one allocation file as texts. Posts repeat their
// signatures, subjects, classes and minutes, so a line read before shares the
// text made then, and the copies' holds on the texts are taken in bulk.
class SharedLines {
public:
    explicit SharedLines(LineReader& reader) : reader_(reader), texts_(1024) {}

    // Reads N lines as the positions of their texts; false when the file ends
    // first. With last_may_be_missing, a file that ends just before the last
    // line gives that line empty.
    template <std::size_t N>
    bool read(std::array<int, N>& lines, bool last_may_be_missing = false) {
        for (std::size_t k = 0; k < N; ++k) {
            const bool missing = reader_.at_end();
            if (missing && !(last_may_be_missing && k + 1 == N)) return false;
            const QStringView line = missing ? QStringView(u"") : trim_blanks_view(reader_.read_line_view());
            bool added = false;
            lines[k] = texts_.add(line, added, slab_);
        }
        return true;
    }
    // The text of a line read, valid until the next read.
    const QString& text(int position) const { return texts_.text(position); }
    // A copy of the text of a line read; its hold is taken at the latest
    // when the lines go, so no copy may be let go before hold_copies().
    QString copy(int position) { return holds_.copy(texts_.text(position)); }
    void hold_copies() { holds_.apply(); }

private:
    LineReader& reader_;
    TextSlab slab_;
    TextTable texts_;
    // Last, so that the copies' holds are taken before the texts let go of theirs.
    TextHolds holds_;
};

// A post's last line is its note, most often empty: an editor that drops the
// empty last line of a file leaves the last post without it.
constexpr bool post_note_may_be_missing = true;

int count_after(QStringView line, const QString& key) {
    return std::max(0, to_int(numeric_value(line.mid(key.size()))));
}

bool starts_subject_section(QStringView line) {
    const QStringView text = trim_blanks_view(line);
    return text.startsWith(posts_key) || text.startsWith(work_units_key);
}

}  // namespace

bool starts_staff_section(QStringView line) {
    const QStringView text = trim_blanks_view(line);
    return text.startsWith(wishes_key) || text.startsWith(posts_key);
}

bool more_records_follow(LineReader& reader, bool (*starts_section)(QStringView)) {
    while (!reader.at_end() && trim_blanks_view(reader.peek_line_view()).isEmpty()) reader.read_line_view();
    return !reader.at_end() && !starts_section(reader.peek_line_view());
}

bool ends_wishes(QStringView line) { return trim_blanks_view(line) == end_of_wishes; }

bool is_writable_wish_text(const QString& wish_text) {
    for (const QStringView line : QStringView(wish_text).tokenize(u"\r\n")) {
        // A line break inside a line is written as a blank.
        if (line.contains(u'\n') ? ends_wishes(line.toString().replace(u'\n', u' ')) : ends_wishes(line))
            return false;
    }
    return true;
}

bool has_staff_allocation_file(const StaffAllocation& allocation) {
    // Detail rows without content are not written, so they alone make no file.
    const auto first = allocation.staff_details.begin() + 1;
    const auto last = first + std::clamp<int>(allocation.staff_detail_count, 0, max_staff_details);
    return allocation.staff_posts.has_posts() || std::any_of(first, last, has_content);
}

void write_staff_allocation_file(StaffAllocation& allocation, LineWriter& writer) {
    int with_content = 0;
    for (int row = 1; row <= allocation.staff_detail_count; ++row) {
        QString& wish = allocation.staff_details[row].wish_text;
        wish = written_wish_text(wish);
        if (has_content(allocation.staff_details[row])) ++with_content;
    }
    // Rows without content are not written; with none, neither is the block.
    if (with_content > 0) {
        writer.write_line(wishes_key + print_form(with_content));
        for (int row = 1; row <= allocation.staff_detail_count; ++row) {
            const StaffDetailRecord& detail = allocation.staff_details[row];
            if (!has_content(detail)) continue;
            writer.write_line(detail.signature);
            writer.write_line(detail.service_percent);
            writer.write_line(detail.class_teacher_text);
            if (!detail.wish_text.isEmpty())
                for (const QString& line : detail.wish_text.split(QLatin1String("\r\n"))) writer.write_line(line);
            writer.write_line(end_of_wishes);
        }
    }
    const TextGrid& posts = allocation.staff_posts;
    if (posts.has_posts()) {
        writer.write_line(posts_key + print_form(posts.row_count() - 1));
        for (int row = 1; row < posts.row_count(); ++row)
            for (int column : {staff_post_signature, staff_post_subject, staff_post_class_key, staff_post_minutes,
                               staff_post_note})
                writer.write_line(posts.row(row)[column]);
    }
}

QString service_percent_from_file(const QString& value, int full_time_teaching) {
    const double minutes = numeric_value(value);
    if (minutes < 200) return value;
    if (full_time_teaching <= 0) return {};
    const double percent = round_half_even(minutes / full_time_teaching * 100);
    // 200 or more would be read as minutes again at the next opening; such a
    // percentage becomes empty, as when there is no full time to convert by.
    if (percent >= 200) return {};
    return number_text(static_cast<long long>(percent));
}

AllocationReadResult read_staff_allocation_file(StaffAllocation& allocation, int full_time_teaching,
                                                LineReader& reader) {
    AllocationReadResult result;
    allocation.staff_detail_count = 0;
    SharedLines shared(reader);
    QVarLengthArray<char16_t, 512> wishes;
    while (!reader.at_end()) {
        // Blanks around a section's first line aside, as starts_staff_section
        // finds it: a record's lines are read trimmed, so a record that began
        // with a section's key would be written as that section's first line.
        const QStringView line = trim_blanks_view(reader.read_line_view());
        if (line.startsWith(wishes_key)) {
            // Records read before are written over with their holds taken.
            shared.hold_copies();
            const int rows = count_after(line, wishes_key);
            if (rows > max_staff_details) result.details_cut = true;
            for (int row = 1;; ++row) {
                // A count edited by hand may say more than the section holds:
                // the next section is read as one, not as a staff member. It
                // may say less: the records up to the next section are read too.
                if (row > rows ? !more_records_follow(reader, starts_staff_section)
                               : !reader.at_end() && starts_staff_section(reader.peek_line_view()))
                    break;
                if (row > max_staff_details) {
                    result.details_cut = true;
                    break;
                }
                std::array<int, 3> lines;
                if (!shared.read(lines)) {
                    result.complete = false;
                    return result;
                }
                StaffDetailRecord& detail = allocation.staff_details[row];
                detail.signature = shared.copy(lines[0]);
                detail.service_percent = service_percent_from_file(shared.text(lines[1]), full_time_teaching);
                detail.class_teacher_text = shared.copy(lines[2]);
                // The wish lines joined by CR LF, made in one piece; no line
                // at all leaves a null text, an empty line an empty one.
                wishes.clear();
                int wish_lines = 0;
                bool ended = false;
                while (!reader.at_end()) {
                    const QStringView wish = reader.read_line_view();
                    if ((ended = ends_wishes(wish))) break;
                    if (wish_lines++ > 0) wishes.append(u"\r\n", 2);
                    wishes.append(wish.utf16(), wish.size());
                }
                // A file that ends before "//SLUT//" was cut short, or lost
                // that line in an editor: what follows it (the posts) was
                // read as wishes, and the user is told.
                if (!ended) result.complete = false;
                detail.wish_text = wish_lines == 0 ? QString()
                                                   : QString(reinterpret_cast<const QChar*>(wishes.constData()),
                                                             wishes.size());
                allocation.staff_detail_count = static_cast<int16_t>(row);
            }
            // The records beyond the table are passed over up to the next section.
        } else if (line.startsWith(posts_key)) {
            // Posts read before go with their holds taken.
            shared.hold_copies();
            allocation.staff_posts.clear_posts();
            const int posts = count_after(line, posts_key);
            for (int post = 0; post < posts || more_records_follow(reader, starts_staff_section); ++post) {
                std::array<int, 5> lines;
                if (!shared.read(lines, post_note_may_be_missing)) {
                    result.complete = false;
                    return result;
                }
                QString* cells = allocation.staff_posts.add_empty_row();
                cells[staff_post_signature_display] = shared.copy(lines[0]);
                cells[staff_post_subject] = shared.copy(lines[1]);
                cells[staff_post_class_display] = shared.copy(lines[2]);
                cells[staff_post_minutes] = shared.copy(lines[3]);
                cells[staff_post_note] = shared.copy(lines[4]);
                cells[staff_post_class_key] = shared.copy(lines[2]);
                cells[staff_post_signature] = shared.copy(lines[0]);
            }
        }
    }
    return result;
}

void write_subject_allocation_file(const StaffAllocation& allocation, LineWriter& writer) {
    const TextGrid& posts = allocation.subject_posts;
    writer.write_line(posts_key + print_form(posts.row_count() - 1));
    for (int row = 1; row < posts.row_count(); ++row) {
        const QString& staff_list = posts.row(row)[subject_post_staff_list];
        const qsizetype plus = staff_list.indexOf(u'+');
        const double extra = plus < 0 ? 0 : numeric_value(staff_list.mid(plus + 1));
        writer.write_line(posts.row(row)[subject_post_subject]);
        writer.write_line(posts.row(row)[subject_post_class_key]);
        writer.write_line(posts.row(row)[subject_post_planned_minutes]);
        writer.write_line(print_form(extra));
        writer.write_line(posts.row(row)[subject_post_note]);
    }
}

AllocationReadResult read_subject_allocation_file(StaffAllocation& allocation, Settings& settings,
                                                  LineReader& reader) {
    AllocationReadResult result;
    SharedLines shared(reader);
    while (!reader.at_end()) {
        // Blanks around a section's first line aside, as in ".tja".
        const QStringView line = trim_blanks_view(reader.read_line_view());
        if (line.startsWith(posts_key)) {
            // Posts read before go with their holds taken.
            shared.hold_copies();
            allocation.subject_posts.clear_posts();
            const int posts = count_after(line, posts_key);
            for (int post = 0; post < posts || more_records_follow(reader, starts_subject_section); ++post) {
                std::array<int, 5> lines;
                if (!shared.read(lines, post_note_may_be_missing)) {
                    result.complete = false;
                    return result;
                }
                QString* cells = allocation.subject_posts.add_empty_row();
                cells[subject_post_subject_display] = shared.copy(lines[0]);
                cells[subject_post_class_display] = shared.copy(lines[1]);
                cells[subject_post_planned_minutes] = shared.copy(lines[2]);
                const QString& extra = shared.text(lines[3]);
                if (numeric_value(extra) > 0) cells[subject_post_staff_list] = u'+' + extra;
                cells[subject_post_note] = shared.copy(lines[4]);
                cells[subject_post_class_key] = shared.copy(lines[1]);
                cells[subject_post_subject] = shared.copy(lines[0]);
            }
        } else if (line.startsWith(work_units_key)) {
            const int units = std::min(count_after(line, work_units_key), 100);
            settings.work_unit_count = 0;
            for (int unit = 1; unit <= units; ++unit) {
                if (reader.at_end()) {
                    result.complete = false;
                    return result;
                }
                WorkGroup& group = settings.work_units[unit];
                group.name = reader.read_line();
                group.members = reader.at_end() ? QString() : reader.read_line();
                settings.work_unit_count = static_cast<int16_t>(unit);
            }
        }
    }
    return result;
}
