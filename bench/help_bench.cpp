// The manual: opening it beside reading the file raw and making a plain-text
// document of it (goal: at most three times), every help button's lookup
// beside QString::indexOf of the same anchors in the raw text (goal: at most
// twice), and the popup's copy of the longest section as rich text beside
// setting its plain text (goal: at most three times). The shipped manual is
// used when there is one, otherwise a generated manual of about its size
// with the same landmarks.

#include "bench_application.h"

#include "help/context_help.h"
#include "help/help_text_panel.h"
#include "help/manual_store.h"
#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

namespace {

// from and to are passed to find_manual_section as the start and end text of a section, after
// conversion with QString::fromUtf16.
struct AnchorPair {
    const char16_t* from;
    const char16_t* to;
};

// The anchors of every help button, and of the settings dialog's ten "?".
constexpr AnchorPair help_buttons[] = {
    {u"5.6 Automatisk utläggning", u"5.7 Automatisk"},
    {u"5.7 Automatisk utläggning", u"5.8 Individuella"},
    {u"5.5 Alternativ för Översikten", u"5.6 Automatisk"},
    {u"5.3 Inforutan", u"5.4 Översikten"},
    {u"5.4 Översikten", u"5.5 Alternativ för Översikten"},
    {u"Redigera: Visa dialogrutan Skapa/redigera", u"Denna meny kan framkallas även för lektionerna i Översikten"},
    {u"Ämne: Sortera ämnesvis.", u"En utläggningsmetod är att lägga lektioner"},
    {u"2. Listorna", u"2.8 Planora"},
    {u"4.1 Dialogrutan Skapa/redigera", u"4.2 Skapa"},
    {u"8.1 Allmänt", u"8.2 Utskrift"},
    {u"8.2 Utskrift", u"8.3 Export"},
    {u"8.3 Export", u"8.4 Export"},
    {u"8.4 Export", u"8.5 Utskrift"},
    {u"8.5 Utskrift", u"8.6 Export"},
    {u"8.6 Export", u"8.7 Export"},
    {u"8.7 Export", u"8.8 Översikter"},
    {u"8.8 Översikter", u"8.9 Google Calendar"},
    {u"8.9 Google Calendar", u"8.10 Utskrift av tjänstgöringstider"},
    {u"Ytterligare en lista är Planora.ini", u"2.9 Egna"},
    {u"2.9 Egna färgval för ämnena", u"3. Tjänstefördelning"},
    {u"Utläggning, flyttning och längdförändring", u"Vill du backa i schemaläggningen"},
    {u"3.2 Ämnen", u"3.3 Personal"},
    {u"3.3 Personal", u"4. Skapa"},
    {u"Vill du backa i schemaläggningen", u"Via menyn"},
    {u"5.9 Schemaläggning av grupper med elevlistor", u"5.10 Utläggning av lärares arbetstid"},
    {u"5.8 Individuella elevscheman", u"5.9 Schemaläggning av grupper med elevlistor"},
    {u"Lektioner kan skapas genom att en markering dras upp i klassöversikten",
     u"Klicka EU för att visa ej utlagda lektioner"},
    {u"5.14 Slå ihop scheman", u"6. Redigera lektioner"},
    {u"Knapparna Visa visar listor", u"Om någon av uppgifterna för rutorna"},
    {u"För en total översikt väljs", u"När kurser/klasser avslutats tas de bort"},
    {u"Läsår anges i formen", u"Arbetsenheter, arbetslag"},
    {u"Med en arbetsenhet menas här", u"Tjänstgöring"},
    {u"Om du i tjänstefördelningen vill lägga in", u"Veckovis schemaläggning"},
    {u"Kryssa rutan Veckovis schemaläggning", u"Tvärscheman"},
    {u"I stället för visning av veckoscheman för klass", u"Utskrifter"},
    {u"Filnamn på logo: Filnamn", u"Export"},
    {u"Scheman kan exporteras som PDF-", u"Exportmappar"},
    {u"För export av scheman eller schemalistor som", u"Fasta tider"},
    {u"Se 9.4.", u"Special"},
    {u"Rutan Speciell användning används", u"Spara i Planora.ini"},
};

// Chapter headings, indexed by chapter number minus one. The generated manual puts each one as the
// blue, bold, larger heading of its chapter.
const char16_t* const chapters[] = {u"1. Översikt",          u"2. Listorna",
                                    u"3. Tjänstefördelning", u"4. Skapa lektioner",
                                    u"5. Lägg ut lektionerna", u"6. Redigera lektioner",
                                    u"7. Spara",             u"8. Utskrift och export",
                                    u"9. Speciella schematyper"};

// A text as RTF: code-page letters as \'xx escapes.
QByteArray rtf_text(const QString& text) {
    // Escapes the code-page bytes of the text. Backslash and braces get a leading backslash. Bytes
    // from 0x80 up become \' plus two lowercase hex digits, for example byte 0xE4 becomes \'e4.
    // All other bytes pass unchanged.
    QByteArray out;
    for (const char byte : codepage::encode(text)) {
        const auto b = static_cast<unsigned char>(byte);
        if (b == '\\' || b == '{' || b == '}') out += '\\';
        if (b >= 0x80) out += "\\'" + QByteArray::number(b, 16);
        else out += static_cast<char>(b);
    }
    return out;
}

// A manual of nine chapters with numbered sections of running text, holding
// every help button's anchors in its chapter, and the end marker.
QByteArray generated_manual() {
    // One paragraph of running text, repeated to give the manual its bulk.
    const QString filler = QStringLiteral(
        "Schemat läggs ut vecka för vecka, och varje lektion får sin sal, sina lärare och sina klasser. "
        "När något krockar visar programmet en ruta där du väljer vad som ska göras; ändringarna sparas "
        "först när du väljer Spara i menyn Arkiv.");
    // RTF header for code page 1252 with one Arial font. Colour 1 in the table is what \cf1
    // selects for the chapter headings.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                     "{\\colortbl ;\\red0\\green0\\blue128;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    auto paragraph = [&](const QString& text) { rtf += rtf_text(text) + "\\par\r\n"; };
    // Each of the nine chapters gets a heading, then twelve sections such as "3.5 Avsnitt 5", each
    // of eight filler paragraphs, then the anchors that belong to it.
    for (int chapter = 1; chapter <= 9; ++chapter) {
        rtf += "\\cf1\\b\\fs28 " + rtf_text(QString::fromUtf16(chapters[chapter - 1])) + "\\cf0\\b0\\fs20\\par\r\n";
        for (int section = 1; section <= 12; ++section) {
            rtf += "\\b " + rtf_text(QStringLiteral("%1.%2 Avsnitt %2").arg(chapter).arg(section)) + "\\b0\\par\r\n";
            for (int line = 0; line < 8; ++line) paragraph(filler);
            rtf += "\\par\r\n\\par\r\n";
        }
        for (const AnchorPair& pair : help_buttons) {
            const QString from = QString::fromUtf16(pair.from);
            // The home chapter is the leading digit of the start anchor, otherwise chapter 2. So
            // "8.3 Export" goes to 8, while "Redigera: …" and "Se 9.4." both go to 2. Only one
            // digit is read, so "5.14 Slå ihop scheman" goes to 5.
            const int home = from[0].isDigit() ? from[0].digitValue() : 2;
            if (home != chapter) continue;
            // Writes the start anchor, then four filler paragraphs, then the end anchor, so that
            // the end text follows the start text within the same chapter.
            paragraph(from);
            for (int line = 0; line < 4; ++line) paragraph(filler);
            paragraph(QString::fromUtf16(pair.to));
        }
    }
    paragraph(QStringLiteral("---"));
    // The final brace closes the group opened by {\rtf1.
    return rtf + "}\r\n";
}

// The manual the benchmarks read: the shipped one, or one generated once.
class BenchManual {
public:
    // Uses the shipped manual when the file exists. Otherwise it writes the generated one into
    // dir_, which deletes the file when the object is destroyed. If the read fails, raw_ stays
    // empty. The result of store_.load is not checked here: BM_HelpButtonLookups reports any
    // anchors that are missing.
    BenchManual() {
        const QString shipped = QStringLiteral(PLANORA_EXAMPLES "/planora.rtf");
        if (QFileInfo::exists(shipped)) {
            path_ = shipped;
        } else {
            path_ = dir_.filePath(QStringLiteral("planora.rtf"));
            QFile file(path_);
            if (file.open(QIODevice::WriteOnly)) file.write(generated_manual());
        }
        QFile file(path_);
        if (file.open(QIODevice::ReadOnly)) raw_ = file.readAll();
        // Becomes the text the indexOf baseline searches, decoded once.
        raw_text_ = codepage::decode(raw_);
        store_.load(path_);
    }
    const QString& path() const { return path_; }
    const QByteArray& raw() const { return raw_; }
    const QString& raw_text() const { return raw_text_; }
    const ManualStore& store() const { return store_; }

private:
    QTemporaryDir dir_;
    QString path_;
    QByteArray raw_;
    QString raw_text_;
    ManualStore store_;
};

// Built on the first call and shared by every benchmark for the rest of the process, which also
// keeps a generated manual on disk. bench_application() runs before that first construction.
const BenchManual& bench_manual() {
    bench_application();
    static const BenchManual manual;
    return manual;
}

// Loads a new ManualStore in each iteration, so every load starts from nothing. The size of
// plain_text() is kept so that the load cannot be optimised away.
void BM_OpenManual(benchmark::State& state) {
    const BenchManual& manual = bench_manual();
    for (auto _ : state) {
        ManualStore store;
        if (!store.load(manual.path())) state.SkipWithError("the manual does not load");
        benchmark::DoNotOptimize(store.plain_text().size());
    }
    // Reports the manual's size in bytes alongside the timing.
    state.counters["bytes"] = static_cast<double>(manual.raw().size());
}
BENCHMARK(BM_OpenManual)->Unit(benchmark::kMillisecond);

// Baseline for opening: read the file, decode its code page and set the result as plain text, with
// no RTF parsing.
void BM_OpenManualAsPlainText(benchmark::State& state) {
    const BenchManual& manual = bench_manual();
    for (auto _ : state) {
        QFile file(manual.path());
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("the manual cannot be read");
        QTextDocument document;
        document.setPlainText(codepage::decode(file.readAll()));
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(BM_OpenManualAsPlainText)->Unit(benchmark::kMillisecond);

void BM_ReadManualRaw(benchmark::State& state) {
    const BenchManual& manual = bench_manual();
    for (auto _ : state) {
        QFile file(manual.path());
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("the manual cannot be read");
        benchmark::DoNotOptimize(file.readAll().size());
    }
}
BENCHMARK(BM_ReadManualRaw)->Unit(benchmark::kMillisecond);

// Runs one lookup per anchor pair in help_buttons, 40 in all, with help marks stripped from both
// anchors before searching.
void BM_HelpButtonLookups(benchmark::State& state) {
    const ManualStore& store = bench_manual().store();
    for (auto _ : state) {
        for (const AnchorPair& pair : help_buttons) {
            const SectionLookup lookup = find_manual_section(store, strip_help_marks(QString::fromUtf16(pair.from)),
                                                             strip_help_marks(QString::fromUtf16(pair.to)));
            if (!lookup.section) state.SkipWithError("an anchor is missing from the manual");
            benchmark::DoNotOptimize(lookup.section);
        }
    }
}
BENCHMARK(BM_HelpButtonLookups)->Unit(benchmark::kMicrosecond);

// Baseline: find the start text, then find the end text from that position. A missing start (-1)
// is clamped to 0, so the search for the end starts from the beginning.
void BM_HelpButtonLookupsRawIndexOf(benchmark::State& state) {
    const QString& text = bench_manual().raw_text();
    for (auto _ : state) {
        for (const AnchorPair& pair : help_buttons) {
            const qsizetype start = text.indexOf(QString::fromUtf16(pair.from));
            benchmark::DoNotOptimize(text.indexOf(QString::fromUtf16(pair.to), std::max<qsizetype>(start, 0)));
        }
    }
}
BENCHMARK(BM_HelpButtonLookupsRawIndexOf)->Unit(benchmark::kMicrosecond);

// The longest section that a help button shows.
ManualSection longest_section(const ManualStore& store) {
    ManualSection longest;
    for (const AnchorPair& pair : help_buttons) {
        const SectionLookup lookup =
            find_manual_section(store, QString::fromUtf16(pair.from), QString::fromUtf16(pair.to));
        if (lookup.section && lookup.section->length > longest.length) longest = *lookup.section;
    }
    return longest;
}

void BM_PopupCopyLongestSection(benchmark::State& state) {
    const ManualStore& store = bench_manual().store();
    // The section is chosen before the loop, so only the copy into the popup is timed.
    const ManualSection section = longest_section(store);
    HelpTextBox box;
    for (auto _ : state) {
        box.show_fragment(store.fragment(section));
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
    state.counters["characters"] = section.length;
}
BENCHMARK(BM_PopupCopyLongestSection)->Unit(benchmark::kMicrosecond);

void BM_PopupCopyLongestSectionAsPlainText(benchmark::State& state) {
    const ManualStore& store = bench_manual().store();
    const ManualSection section = longest_section(store);
    // The same span of the manual's plain text, taken from the section's start and length, so both
    // popups hold the same characters.
    const QString text = store.plain_text().mid(section.start, section.length);
    QTextBrowser box;
    for (auto _ : state) {
        box.setPlainText(text);
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
}
BENCHMARK(BM_PopupCopyLongestSectionAsPlainText)->Unit(benchmark::kMicrosecond);

}  // namespace
