/*
 * Text helpers for export file names and week headings. One removes ":" and ".", and another maps
 * names that are not plain ASCII to file-safe ones through a fixed replacement table. Others pick
 * an extension by tab and "aspx" box, look up a week's label in a ";"-separated list by comparing
 * week codes as numbers, and build the school line. Each function works on its arguments alone and
 * shares no state.
 */
#include "output/export_names.h"

#include "model/settings.h"
#include "model/text_rules.h"

#include <QList>
#include <algorithm>

QString strip_colons_and_dots(const QString& name) {
    QString result = name;
    result.remove(QLatin1Char(':'));
    result.remove(QLatin1Char('.'));
    return result;
}

QString transliterate_file_name(const QString& text) {
    static const struct {
        char16_t letter;
        const char16_t* replacement;
    } replacements[] = {
        {u'å', u"a1"}, {u'Å', u"A1"}, {u'ä', u"a2"}, {u'Ä', u"A2"}, {u'ö', u"o1"},
        {u'Ö', u"O1"}, {u'é', u"e"},  {u'É', u"E"},  {u' ', u"_"},  {u'/', u"_"},
    };
    // Most names are plain: visible ASCII without blanks or "/" stays as it is.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        // Plain means codes 0x21 to 0x7E other than "/", returned without copying. "7A" stays
        // "7A", while "Åk 9" goes through the loop and becomes "A1k_9".
        return c.unicode() > u' ' && c.unicode() < 0x7F && c != u'/';
    });
    if (plain) return text;
    QString result;
    // Room for a few extra characters, since each Swedish letter in the table grows by one.
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        const auto* found = std::find_if(std::begin(replacements), std::end(replacements),
                                         [c](const auto& r) { return c == QChar(r.letter); });
        if (found != std::end(replacements))
            result += QString::fromUtf16(found->replacement);
        else if (c.category() == QChar::Other_Control)
            result += QLatin1Char('_');
        else
            result += c;
    }
    return result;
}

QString export_file_extension(int k, const std::array<bool, 3>& aspx_boxes, bool pdf_naming_active) {
    // A PDF file is always named ".pdf"; the box only changes the link pages.
    if (pdf_naming_active) return QStringLiteral(".pdf");
    // A k outside 0 to 2 gives ".htm".
    if (k >= 0 && k < int(aspx_boxes.size()) && aspx_boxes[size_t(k)]) return QStringLiteral(".aspx");
    return QStringLiteral(".htm");
}

namespace {

// The value of a word made only of digits; no value for any other word.
std::optional<long long> digits_value(QStringView word) {
    // At most nine digits, so the value stays within an int and compares safely with a week.
    if (word.isEmpty() || word.size() > 9) return std::nullopt;
    long long value = 0;
    for (const QChar c : word) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

std::optional<QString> find_week_label(const QString& labels, int week) {
    // Without any ";" not even a single entry such as "1306 Vecka A" is searched.
    if (!labels.contains(QLatin1Char(';'))) return std::nullopt;
    for (const QStringView entry : QStringView(labels).split(QLatin1Char(';'))) {
        const QStringView trimmed = trim_blanks_view(entry);
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
        const QStringView code = blank < 0 ? trimmed : trimmed.left(blank);
        // A code that is not all digits has no value and never matches. In "1306;1308 Vecka B"
        // week 1306 matches an entry with no blank, so the result is an empty text rather than no
        // value.
        if (digits_value(code) != week) continue;
        return blank < 0 ? QString() : trim_blanks_view(trimmed.mid(blank)).toString();
    }
    return std::nullopt;
}

QString week_label_heading(const QString& labels, int week) {
    return find_week_label(labels, week).value_or(QString());
}

QString school_line(const Settings& settings) {
    if (settings.school_year.isEmpty()) return settings.school_name;
    return settings.school_name + u' ' + settings.school_year;
}
