/*
 * Fills the manual's keyword index from a fixed table built into the program. Each table row gives
 * a keyword and, optionally, the manual text where its topic begins. fill_help_index copies the
 * rows in table order from row 1 and gives each missing anchor the keyword itself. Several
 * keywords can share one anchor; for example, "Delad visning" and "Passivt schema" both use the
 * anchor of "Aktivt schema". The popup's search walks these rows in order and keeps only the first
 * ten matches, so a row's place decides whether it is offered.
 */
#include "help/help_index.h"

namespace {

// One row of the fixed table. Both pointers refer to string literals with static storage, which
// lets the table be constexpr.
struct FixedRow {
    // The text listed in the help window and searched by the popup; every row in the table has
    // one.
    const char16_t* keyword;
    // The heading or phrase of the manual where the keyword's topic begins;
    // none where the manual names the topic by the keyword itself.
    const char16_t* anchor;
};

// The keyword index in row order; the order counts for the popup's search.
constexpr FixedRow fixed_rows[] = {
    {u"Aktivt schema", u"Du kan välja visning av två scheman samtidigt"},
    {u"Arbetsenheter, ange", u"Med en arbetsenhet menas här"},
    {u"Arbetslag, ange", u"Ett arbetslag är en grupp personal"},
    {u"Arbetstid, ange 'ämne'", u"Arbetstid: ett av ämnena"},
    {u"Arbetstid, utläggning", nullptr},
    {u"Automatisk utläggning i tvärschema", u"5.6 Automatisk utläggning"},
    {u"Automatisk utläggning i veckoschema", u"5.7 Automatisk utläggning"},
    {u"Blankett, utskrift av tom schemablankett", nullptr},
    {u"Delad visning", u"Du kan välja visning av två scheman samtidigt"},
    {u"Delade schemarutor", nullptr},
    {u"E-postsändning av scheman", nullptr},
    {u"Export", u"8. Utskrift och export"},
    {u"Export, inställningar i Planora.ini", u"Scheman kan exporteras som PDF-"},
    {u"Exportmappar", u"För export av scheman eller schemalistor som"},
    {u"Färger, dialogrutan Ämnesfärger", u"2.9 Egna färgval för ämnena"},
    {u"Färgmarkering av schemakolumnerna", nullptr},
    {u"Förslagsläget", nullptr},
    {u"Gråskalor", nullptr},
    {u"HTML-export, exportera", nullptr},
    {u"HTML-export, inställningar", u"Scheman kan exporteras som PDF-"},
    {u"Inforutan", u"5.3 Inforutan"},
    {u"Klassföreståndare, ange beteckning", nullptr},
    {u"Klasslistan", u"2.2 Klasslistan"},
    {u"Kollisionskoll, Planora.ini", u"I rutan \"Ämnen\" utan kollisionskoll"},
    {u"Kollisionskoll, avaktivera", nullptr},
    {u"Kopiera lektion", u"Kopiera lektion:"},
    {u"Lektion, dela", u"6. Redigera lektioner"},
    {u"Lektion, kopiera", u"Kopiera lektion:"},
    {u"Lektion, separera", nullptr},
    {u"Lektion, skapa genom markering", nullptr},
    {u"Lektion, ta bort", u"Ta bort lektion:"},
    {u"Lektioner, skapa/redigera", nullptr},
    {u"Lektioner, utläggning", nullptr},
    {u"Linjebredd, ange", u"Linjebredd:"},
    {u"Listorna", u"2. Listorna"},
    {u"Logotype, ange", u"Filnamn på logo: Filnamn"},
    {u"Lunch, Planora.ini", u"Dagens start- och sluttid anger"},
    {u"Lunch, kontroll av personals", nullptr},
    {u"Lunch, matsalsschema", nullptr},
    {u"Lunch, utskrift av schema", nullptr},
    {u"Lunchschema", u"5.11 Matsalsschema"},
    {u"Länksida, HTML-export", nullptr},
    {u"Länksida, PDF-export", nullptr},
    {u"Länksidor, Planora.ini", u"Visa även passerade veckor tar med"},
    {u"Läsår, ange", u"Läsår:"},
    {u"Matsalsschema", u"5.11 Matsalsschema"},
    {u"Noter, dialogrutan Skapa/redigera", nullptr},
    {u"Nätverk, samtidig användning", u"1.4 Nätverk, samtidig användning"},
    {u"OBS", u"OBS: raden OBS"},
    {u"PDF, exportera scheman", nullptr},
    {u"PDF, inställningar för export", u"Scheman kan exporteras som PDF-"},
    {u"PDF-export, exportera listor", nullptr},
    {u"Passivt schema", u"Du kan välja visning av två scheman samtidigt"},
    {u"Periodbeteckning, ange", nullptr},
    {u"Personallistan", u"2.3 Personallistan"},
    {u"Personalscheman, miniatyrer", nullptr},
    {u"Personalvillkor, ange", nullptr},
    {u"Personalvillkor, visning i schema", nullptr},
    {u"Procentuell snitttid", nullptr},
    {u"Salslistan", u"2.4 Salslistan"},
    {u"Planora.ini", u"2.8 Planora.ini och inställningarna"},
    {u"Schemalistor", u"Schemalistor: fliken"},
    {u"Schematyp", nullptr},
    {u"Snittid, procentuell", u"Procentuell snitttid"},
    {u"Speciella dagar, ange", nullptr},
    {u"Spärr", u"Spärr: en spärr"},
    {u"Ta bort lektion", nullptr},
    {u"Tidsintervall", u"Tidsintervall: i rutorna"},
    {u"Tidsmarkering", u"Tidsmarkering: dra"},
    {u"Tjänstefördelning", u"3. Tjänstefördelning"},
    {u"Tjänstgöringsscheman, Planora.ini", nullptr},
    {u"Tjänstgöringstid, ange", nullptr},
    {u"Tjänstgöringstider, utskrift", nullptr},
    {u"Toningsgrad, ange", nullptr},
    {u"Tvärschema, schematyp", nullptr},
    {u"Tvärscheman, ange", nullptr},
    {u"Typ av delning", nullptr},
    {u"Utskrift", u"Utskrift: i dialogrutans"},
    {u"Veckovis schemaläggning", u"9.1 Veckovis schemaläggning"},
    {u"Veckovis schemaläggning, Planora.ini", nullptr},
    {u"Veckovis schemaläggning, dialogrutan Skapa/redigera", nullptr},
    {u"Veckovis schemaläggning, översikt", nullptr},
    {u"Villkorsrutan", nullptr},
    {u"Ämnesfärger, dialogrutan", u"2.9 Egna färgval för ämnena"},
    {u"Ämnesfärger, popup-meny", u"Ändra färg:"},
    {u"Ämneslistan", u"2.1 Ämneslistan"},
    {u"Återkalla utläggningar", u"Vill du backa i schemaläggningen"},
    {u"Översikten", u"5.4 Översikten"},
    {u"Översikten, sorteringsordning", nullptr},
    {u"Associera schemafil med planora", u"1.5 Associera schemafil med programmet"},
    {u"Excel, exportera till", nullptr},
    {u"Kalkylprogram, exportera till", nullptr},
    {u"Export, automatisk", nullptr},
    {u"Tjänstgöringsscheman", u"9.2 Rena tjänstgöringsscheman"},
    {u"Flytta lektioner, dialogrutan Flytta/återkalla/ta bort", nullptr},
    {u"Lägg till schema", u"5.14 Slå ihop scheman"},
    {u"Slå ihop scheman", u"5.14 Slå ihop scheman"},
    {u"Kursverksamhet", u"9.6 Kursverksamhet"},
    {u"Schoolsoft, exportera till", nullptr},
    {u"Byta beteckning", u"2.6 Byta beteckning"},
    {u"Byta personal, sal", nullptr},
    {u"Fasta tider", u"9.4 Fasta tider"},
    {u"Elevscheman", u"5.8 Individuella elevscheman"},
    {u"Grupplistor", u"2.5 Elevlistan och grupplistor"},
    {u"aspx", u"Filtillägg .aspx ger"},
    {u"Google Calendar", u"8.9 Google Calendar"},
};

}  // namespace

// Resets and then fills help_index, and returns the number of rows in use. A second call gives the
// same result, because the reset drops anything left from before.
int fill_help_index(HelpIndexRows& help_index) {
    // Assigning an empty array clears every keyword and anchor, row 0 included, so the rows past
    // the table's end read as empty and end the count.
    help_index = {};
    // Row 0 stays unused, which matches the numbering from 1.
    int row = 1;
    // Table order becomes row order: "Aktivt schema" is row 1 and "Arbetsenheter, ange" is row 2.
    for (const FixedRow& fixed : fixed_rows) {
        // Each UTF-16 literal is copied into a QString.
        help_index[row].keyword = QString::fromUtf16(fixed.keyword);
        // A null anchor falls back to the keyword. "Arbetstid, utläggning" gets the anchor
        // "Arbetstid, utläggning", while "Export" gets "8. Utskrift och export".
        help_index[row].anchor = QString::fromUtf16(fixed.anchor ? fixed.anchor : fixed.keyword);
        ++row;
    }
    // Counts from row 1 up to the first empty keyword, capped at help_index_room. No keyword in
    // the table is empty, so the count equals the number of fixed rows, which is below
    // help_index_room.
    int count = 0;
    while (count < help_index_room && !help_index[count + 1].keyword.isEmpty()) ++count;
    // Rows beyond the count keep empty strings.
    return count;
}
