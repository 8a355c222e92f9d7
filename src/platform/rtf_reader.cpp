#include "platform/rtf_reader.h"

#include "platform/codepage.h"

#include <QColor>
#include <QFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Deeper nesting than any real document has is taken as a broken file.
constexpr std::size_t max_depth = 1000;
// RTF's default size, in half points.
constexpr int default_half_points = 24;

// Text goes into the document, Skip drops everything, and ColourTable gathers colours. A nested
// group starts with a copy of the enclosing state, so everything inside a skipped group is skipped
// too.
enum class Destination { Text, Skip, ColourTable };

// The state that a group saves at "{" and gets back at "}".
struct GroupState {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int half_points = default_half_points;
    int colour = 0;
    // How many characters follow a \uN for readers without Unicode.
    int unicode_skip = 1;

    // Destination and unicode_skip are left out because they do not change how a character looks,
    // so a run goes on across them.
    bool same_format(const GroupState& other) const {
        return bold == other.bold && italic == other.italic && underline == other.underline &&
               half_points == other.half_points && colour == other.colour;
    }
};

// Groups whose content is never shown.
bool is_skipped_destination(std::string_view word) {
    static constexpr std::array<std::string_view, 38> words = {
        "fonttbl",   "stylesheet", "info",      "pict",        "object",     "field",
        "fldinst",   "fldrslt",    "header",    "headerl",     "headerr",    "headerf",
        "footer",    "footerl",    "footerr",   "footerf",     "footnote",   "annotation",
        "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",  "filetbl",
        "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "pgdsctbl",
        "nonshppict", "shppict",   "shp",       "template",    "userprops",  "bkmkstart",
        "bkmkend",   "xe"};
    // A linear search over a few dozen words, done once for each control word outside skipped
    // groups.
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Control words that stand for one character.
QChar symbol_of(std::string_view word) {
    struct Symbol {
        std::string_view word;
        char16_t character;
    };
    // QTextDocument shows U+2028 as a line break within a paragraph.
    static constexpr std::array<Symbol, 9> symbols = {{{"tab", u'\t'},
                                                       {"line", u'\u2028'},
                                                       {"emdash", u'\u2014'},
                                                       {"endash", u'\u2013'},
                                                       {"lquote", u'\u2018'},
                                                       {"rquote", u'\u2019'},
                                                       {"ldblquote", u'\u201C'},
                                                       {"rdblquote", u'\u201D'},
                                                       {"bullet", u'\u2022'}}};
    for (const Symbol& symbol : symbols)
        if (symbol.word == word) return QChar(symbol.character);
    return QChar();
}

// The Unicode characters of the 256 code-page bytes.
const QString& code_page_characters() {
    // Built once. Indexing by byte value assumes the decode gives exactly one character for each
    // of the 256 bytes.
    static const QString characters = [] {
        QByteArray bytes(256, '\0');
        for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
        return codepage::decode(bytes);
    }();
    return characters;
}

// -1 marks a non-hex character.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

class RtfParser {
public:
    RtfParser(const QByteArray& bytes, QTextDocument& document) : in_(bytes), cursor_(&document) {}

    bool parse() {
        // Without the "{\rtf" prefix nothing is read. The edit block makes all inserts a single
        // change.
        if (!in_.startsWith("{\\rtf")) return false;
        cursor_.beginEditBlock();
        const bool read = parse_groups();
        cursor_.endEditBlock();
        return read;
    }

private:
    bool parse_groups() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                if (!open_group()) return false;
            } else if (c == '}') {
                ++pos_;
                // A "}" with no open group means the braces are unbalanced.
                if (stack_.empty()) return false;
                state_ = stack_.back();
                stack_.pop_back();
                skip_pending_ = 0;
                // The stack is empty again once the outermost group closes, and that is where the
                // document ends.
                if (stack_.empty()) return finish();
            } else if (c == '\\') {
                if (!control()) return false;
            } else {
                text_span();
            }
        }
        return false;  // the file breaks off inside a group
    }

    // Plain text up to the next brace or backslash. Raw line ends are no
    // text. Where nothing is skipped and the format goes on, the characters
    // join the run directly.
    void text_span() {
        const qsizetype start = pos_;
        while (pos_ < in_.size() && in_[pos_] != '\\' && in_[pos_] != '{' && in_[pos_] != '}') ++pos_;
        // A pending high surrogate has to go through append, so the fast path is skipped then.
        const bool direct = state_.destination == Destination::Text && skip_pending_ == 0 && !high_surrogate_ &&
                            (run_.isEmpty() || state_.same_format(run_state_));
        if (!direct) {
            // The slow path sends each character through text, which deals with skipping, the
            // colour table and format changes.
            for (qsizetype i = start; i < pos_; ++i)
                if (in_[i] != '\r' && in_[i] != '\n') text(characters_[static_cast<unsigned char>(in_[i])]);
            return;
        }
        if (run_.isEmpty()) run_state_ = state_;
        const qsizetype kept = run_.size();
        // One resize for the whole span; whatever was dropped is trimmed by the truncate below.
        run_.resize(kept + (pos_ - start));
        QChar* out = run_.data() + kept;
        for (qsizetype i = start; i < pos_; ++i) {
            const QChar character = characters_[static_cast<unsigned char>(in_[i])];
            // Control characters, raw line ends among them, are no text; a tab is.
            if (character.unicode() >= 0x20 || character == u'\t') *out++ = character;
        }
        run_.truncate(out - run_.constData());
    }

    bool open_group() {
        ++pos_;
        // Refused before pushing, so the depth never goes past max_depth.
        if (stack_.size() >= max_depth) return false;
        stack_.push_back(state_);
        skip_pending_ = 0;
        return true;
    }

    // After the outermost group only blanks, line ends and NULs may follow.
    bool finish() {
        // The last run is written before the trailing bytes are checked. Anything other than blank
        // space or NUL fails the whole read.
        flush();
        for (; pos_ < in_.size(); ++pos_) {
            const char c = in_[pos_];
            if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0') return false;
        }
        return true;
    }

    // A backslash: a control symbol or a control word with its parameter.
    bool control() {
        ++pos_;
        if (pos_ >= in_.size()) return false;
        const char c = in_[pos_];
        // A non-letter after the backslash is a control symbol such as \' or \{.
        if (!is_letter(c)) return symbol(c);
        const qsizetype start = pos_;
        while (pos_ < in_.size() && is_letter(in_[pos_])) ++pos_;
        const std::string_view word(in_.constData() + start, static_cast<std::size_t>(pos_ - start));
        bool has_parameter = false;
        bool negative = false;
        long long parameter = 0;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && is_digit(in_[pos_])) {
            has_parameter = true;
            // The cap keeps the value from overflowing, and the result fits in an int.
            parameter = std::min(parameter * 10 + (in_[pos_] - '0'), 1'000'000'000LL);
            ++pos_;
        }
        // One blank ends the word and belongs to it. Example: "\fs28 Hi" gives the word "fs",
        // value 28 and the next text "Hi".
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        const int value = static_cast<int>(negative ? -parameter : parameter);
        // \bin is dealt with here because it has to move pos_ past raw data.
        if (word == "bin") return skip_binary(value);
        this->word(word, has_parameter, value);
        return true;
    }

    bool symbol(char c) {
        ++pos_;
        switch (c) {
        case '\'': {
            // Fewer than two bytes left means the file breaks off. Example: "\'e4" takes the
            // character at 14 × 16 + 4 = 228.
            if (pos_ + 2 > in_.size()) return false;
            const int high = hex_value(in_[pos_]);
            const int low = hex_value(in_[pos_ + 1]);
            // The two bytes stay unread and are then read as text.
            if (high < 0 || low < 0) return true;  // not an escape: ignored
            pos_ += 2;
            text(characters_[high * 16 + low]);
            return true;
        }
        case '*':
            // Changes only the current group's state, so "}" brings back the outer destination.
            state_.destination = Destination::Skip;
            return true;
        case '\\':
        case '{':
        case '}':
            text(QChar::fromLatin1(c));
            return true;
        case '~':
            text(QChar(0x00A0));
            return true;
        case '_':
            text(QChar(0x2011));
            return true;
        // A backslash before a raw line end counts as a paragraph, like \par.
        case '\r':
        case '\n':
            paragraph();
            return true;
        default:  // the optional hyphen \- and symbols of no meaning here
            counted_without_text();
            return true;
        }
    }

    // \binN: N bytes of binary data, never shown.
    bool skip_binary(int length) {
        // A negative length counts as 0; a length past the end fails.
        const qsizetype n = std::max(length, 0);
        if (n > in_.size() - pos_) return false;
        pos_ += n;
        counted_without_text();
        return true;
    }

    void word(std::string_view word, bool has_parameter, int value) {
        // Inside a skipped group every word is ignored, nested destinations and colour tables
        // included.
        if (state_.destination == Destination::Skip) return;
        if (is_skipped_destination(word)) {
            state_.destination = Destination::Skip;
        } else if (word == "colortbl") {
            state_.destination = Destination::ColourTable;
            colours_.clear();
            colour_ = {};
        } else if (state_.destination == Destination::ColourTable) {
            colour_part(word, value);
        } else if (word == "u") {
            unicode(value);
        } else if (skip_pending_ > 0) {
            // Any other control word inside a fallback counts as one fallback character.
            --skip_pending_;
        } else if (word == "uc") {
            state_.unicode_skip = std::clamp(value, 0, 255);
        } else if (word == "par" || word == "page") {
            paragraph();
        } else if (const QChar symbol = symbol_of(word); !symbol.isNull()) {
            text(symbol);
        } else {
            character_format(word, has_parameter, value);
        }
    }

    void character_format(std::string_view word, bool has_parameter, int value) {
        // "\b" and "\b1" turn bold on, and "\b0" turns it off.
        const bool on = !has_parameter || value != 0;
        if (word == "b") {
            state_.bold = on;
        } else if (word == "i") {
            state_.italic = on;
        } else if (word == "ul") {
            state_.underline = on;
        } else if (word == "ulnone") {
            state_.underline = false;
        } else if (word == "fs") {
            // Half points: "\fs28" is 14 pt. A value of zero or less resets to 12 pt, and values
            // above 3276 are capped.
            state_.half_points = value > 0 ? std::min(value, 3276) : default_half_points;
        } else if (word == "cf") {
            // A table index; 0 means the default colour, because format_of ignores it.
            state_.colour = std::max(value, 0);
        } else if (word == "plain") {
            state_.bold = state_.italic = state_.underline = false;
            state_.half_points = default_half_points;
            state_.colour = 0;
        }
    }

    void colour_part(std::string_view word, int value) {
        // Out-of-range parts are clamped, and a part only counts as given when it is red, green or
        // blue.
        const int part = std::clamp(value, 0, 255);
        if (word == "red") colour_.red = part;
        else if (word == "green") colour_.green = part;
        else if (word == "blue") colour_.blue = part;
        else return;
        colour_.given = true;
    }

    // \uN, followed by the characters that stand for it in readers without Unicode.
    void unicode(int value) {
        // Cleared first so that a pending skip does not swallow this character.
        skip_pending_ = 0;
        if (value < 0) value += 65536;
        if (value >= 0 && value <= 0xFFFF) text(QChar(static_cast<char16_t>(value)));
        skip_pending_ = state_.unicode_skip;
    }

    // A character of the document, or of the colour table.
    void text(QChar c) {
        if (state_.destination == Destination::ColourTable) {
            // A ";" ends an entry. An entry with no parts becomes an invalid QColor, which
            // format_of treats as the default colour.
            if (c == u';') {
                colours_.push_back(colour_.given ? QColor(colour_.red, colour_.green, colour_.blue) : QColor());
                colour_ = {};
            }
            return;
        }
        if (state_.destination == Destination::Skip) return;
        if (skip_pending_ > 0) {
            --skip_pending_;
            return;
        }
        if (c == QChar::ParagraphSeparator) {
            paragraph();
            return;
        }
        // A format change closes the run so far, so each run keeps a single format.
        if (!run_.isEmpty() && !state_.same_format(run_state_)) flush();
        if (run_.isEmpty()) run_state_ = state_;
        append(c);
    }

    // A character that a \uN fallback counts but that adds no text.
    void counted_without_text() {
        if (skip_pending_ > 0) --skip_pending_;
    }

    // Adds the character to the run, keeping out what the document would
    // read as structure and pairing surrogates.
    void append(QChar c) {
        // A pending high surrogate is paired with a following low one. Otherwise a replacement
        // character stands for it, and c is then handled on its own.
        if (high_surrogate_) {
            const QChar high = *std::exchange(high_surrogate_, std::nullopt);
            if (c.isLowSurrogate()) {
                run_ += high;
                run_ += c;
                return;
            }
            run_ += QChar::ReplacementCharacter;
        }
        const char16_t u = c.unicode();
        // Control characters, tab aside, are no text.
        if (u < 0x20 && u != u'\t') return;
        if (c.isHighSurrogate()) {
            high_surrogate_ = c;
        } else if (c.isLowSurrogate() || (u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFC) {
            run_ += QChar::ReplacementCharacter;
        } else {
            run_ += c;
        }
    }

    void paragraph() {
        // A paragraph mark also uses up a fallback character.
        if (state_.destination != Destination::Text) return;
        if (skip_pending_ > 0) {
            --skip_pending_;
            return;
        }
        // The run is written before the block ends, so it lands in the old paragraph.
        flush();
        cursor_.insertBlock();
    }

    // Inserts the run of text gathered in one format.
    void flush() {
        // A high surrogate at the end of a run has no partner left and is replaced.
        if (high_surrogate_) {
            high_surrogate_.reset();
            run_ += QChar::ReplacementCharacter;
        }
        if (run_.isEmpty()) return;
        cursor_.insertText(run_, format_of(run_state_));
        run_.clear();
    }

    QTextCharFormat format_of(const GroupState& state) const {
        // Every property is set explicitly, so inserted text never takes on the format of earlier
        // text.
        QTextCharFormat format;
        format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.italic);
        format.setFontUnderline(state.underline);
        format.setFontPointSize(state.half_points / 2.0);
        // The colour is used only when the index is inside the table and the entry is valid.
        if (state.colour > 0 && state.colour < static_cast<int>(colours_.size()) && colours_[state.colour].isValid())
            format.setForeground(colours_[state.colour]);
        return format;
    }

    struct ColourEntry {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool given = false;
    };

    // Refers to the caller's bytes, which must outlive the parser, as they do in read_rtf.
    const QByteArray& in_;
    const QString& characters_ = code_page_characters();
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    GroupState state_;
    std::vector<GroupState> stack_;
    // Characters still to drop after a \uN.
    int skip_pending_ = 0;
    std::vector<QColor> colours_;
    ColourEntry colour_;
    QString run_;
    GroupState run_state_;
    std::optional<QChar> high_surrogate_;
};

}  // namespace

bool read_rtf(const QByteArray& bytes, QTextDocument& document) {
    // Undo is turned off while reading and then set back to the caller's setting.
    document.clear();
    // Reading is no edit to undo, and one block of changes is announced once.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    bool read = false;
    {
        RtfParser parser(bytes, document);
        read = parser.parse();
    }
    // A failed read leaves no partial text behind.
    if (!read) document.clear();
    document.setUndoRedoEnabled(undo);
    return read;
}

bool read_rtf_file(const QString& path, QTextDocument& document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Cleared, so a failed open leaves the document as a failed read would.
        document.clear();
        return false;
    }
    // The whole file is read into memory before parsing.
    return read_rtf(file.readAll(), document);
}
