#include "help/help_index.h"

namespace {

struct FixedRow {
    const char16_t* keyword;
    // The heading or phrase of the manual where the keyword's topic begins;
    // none where the manual names the topic by the keyword itself.
    const char16_t* anchor;
};

// The keyword index in row order; the order counts for the popup's search.
constexpr FixedRow fixed_rows[] = {
    {u"Aktivt schema", u"Du kan välja visning av två scheman samtidigt"},
    {u"Arbetsenheter, ange", nullptr},
    {u"Arbetslag, ange", nullptr},
    {u"Arbetstid, ange 'ämne'", nullptr},
    {u"Arbetstid, utläggning", nullptr},
    {u"Automatisk utläggning i tvärschema", nullptr},
    {u"Automatisk utläggning i veckoschema", nullptr},
    {u"Blankett, utskrift av tom schemablankett", nullptr},
    {u"Delad visning", u"Du kan välja visning av två scheman samtidigt"},
    {u"Delade schemarutor", nullptr},
    {u"E-postsändning av scheman", nullptr},
    {u"Export", u"8. Utskrift och export"},
    {u"Export, inställningar i Planora.ini", nullptr},
    {u"Exportmappar", nullptr},
    {u"Färger, dialogrutan Ämnesfärger", nullptr},
    {u"Färgmarkering av schemakolumnerna", nullptr},
    {u"Förslagsläget", nullptr},
    {u"Gråskalor", nullptr},
    {u"HTML-export, exportera", nullptr},
    {u"HTML-export, inställningar", nullptr},
    {u"Inforutan", u"5.3 Inforutan"},
    {u"Klassföreståndare, ange beteckning", nullptr},
    {u"Klasslistan", nullptr},
    {u"Kollisionskoll, Planora.ini", nullptr},
    {u"Kollisionskoll, avaktivera", nullptr},
    {u"Kopiera lektion", nullptr},
    {u"Lektion, dela", u"6. Redigera lektioner"},
    {u"Lektion, kopiera", nullptr},
    {u"Lektion, separera", nullptr},
    {u"Lektion, skapa genom markering", nullptr},
    {u"Lektion, ta bort", nullptr},
    {u"Lektioner, skapa/redigera", nullptr},
    {u"Lektioner, utläggning", nullptr},
    {u"Linjebredd, ange", u"Linjebredd:"},
    {u"Listorna", u"2. Listorna"},
    {u"Logotype, ange", nullptr},
    {u"Lunch, Planora.ini", nullptr},
    {u"Lunch, kontroll av personals", nullptr},
    {u"Lunch, matsalsschema", nullptr},
    {u"Lunch, utskrift av schema", nullptr},
    {u"Lunchschema", u"5.11 Matsalsschema"},
    {u"Länksida, HTML-export", nullptr},
    {u"Länksida, PDF-export", nullptr},
    {u"Länksidor, Planora.ini", nullptr},
    {u"Läsår, ange", u"Läsår:"},
    {u"Matsalsschema", nullptr},
    {u"Noter, dialogrutan Skapa/redigera", nullptr},
    {u"Nätverk, samtidig användning", nullptr},
    {u"OBS", nullptr},
    {u"PDF, exportera scheman", nullptr},
    {u"PDF, inställningar för export", nullptr},
    {u"PDF-export, exportera listor", nullptr},
    {u"Passivt schema", u"Du kan välja visning av två scheman samtidigt"},
    {u"Periodbeteckning, ange", nullptr},
    {u"Personallistan", nullptr},
    {u"Personalscheman, miniatyrer", nullptr},
    {u"Personalvillkor, ange", nullptr},
    {u"Personalvillkor, visning i schema", nullptr},
    {u"Procentuell snitttid", nullptr},
    {u"Salslistan", nullptr},
    {u"Planora.ini", nullptr},
    {u"Schemalistor", nullptr},
    {u"Schematyp", nullptr},
    {u"Snittid, procentuell", nullptr},
    {u"Speciella dagar, ange", nullptr},
    {u"Spärr", nullptr},
    {u"Ta bort lektion", nullptr},
    {u"Tidsintervall", nullptr},
    {u"Tidsmarkering", nullptr},
    {u"Tjänstefördelning", nullptr},
    {u"Tjänstgöringsscheman, Planora.ini", nullptr},
    {u"Tjänstgöringstid, ange", nullptr},
    {u"Tjänstgöringstider, utskrift", nullptr},
    {u"Toningsgrad, ange", nullptr},
    {u"Tvärschema, schematyp", nullptr},
    {u"Tvärscheman, ange", nullptr},
    {u"Typ av delning", nullptr},
    {u"Utskrift", nullptr},
    {u"Veckovis schemaläggning", nullptr},
    {u"Veckovis schemaläggning, Planora.ini", nullptr},
    {u"Veckovis schemaläggning, dialogrutan Skapa/redigera", nullptr},
    {u"Veckovis schemaläggning, översikt", nullptr},
    {u"Villkorsrutan", nullptr},
    {u"Ämnesfärger, dialogrutan", nullptr},
    {u"Ämnesfärger, popup-meny", nullptr},
    {u"Ämneslistan", nullptr},
    {u"Återkalla utläggningar", u"Vill du backa i schemaläggningen"},
    {u"Översikten", nullptr},
    {u"Översikten, sorteringsordning", nullptr},
    {u"Associera schemafil med planora.exe", nullptr},
    {u"Excel, exportera till", nullptr},
    {u"Kalkylprogram, exportera till", nullptr},
    {u"Export, automatisk", nullptr},
    {u"Tjänstgöringsscheman", nullptr},
    {u"Flytta lektioner, dialogrutan Flytta/återkalla/ta bort", nullptr},
    {u"Lägg till schema", nullptr},
    {u"Slå ihop scheman", nullptr},
    {u"Kursverksamhet", nullptr},
    {u"Schoolsoft, exportera till", nullptr},
    {u"Byta beteckning", nullptr},
    {u"Byta personal, sal", nullptr},
    {u"Fasta tider", nullptr},
    {u"Elevscheman", nullptr},
    {u"Grupplistor", nullptr},
    {u"aspx", nullptr},
    {u"Google Calendar", u"8.9 Google Calendar"},
};

}  // namespace

int fill_help_index(HelpIndexRows& help_index) {
    help_index = {};
    int row = 1;
    for (const FixedRow& fixed : fixed_rows) {
        help_index[row].keyword = QString::fromUtf16(fixed.keyword);
        help_index[row].anchor = QString::fromUtf16(fixed.anchor ? fixed.anchor : fixed.keyword);
        ++row;
    }
    int count = 0;
    while (count < help_index_room && !help_index[count + 1].keyword.isEmpty()) ++count;
    return count;
}
