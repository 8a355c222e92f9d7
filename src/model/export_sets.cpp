#include "model/export_sets.h"

ExportSettingsSet default_export_set() {
    ExportSettingsSet set;
    set.sections = {
        QStringLiteral("REM:Förvalda inställningar//"),
        QStringLiteral("[PDF] TJÄNSTGÖRINGSTIDER:1 LÄNKSIDA:1 SAMMANSLAGNING:0 FÄRGVAL:0"),
        QStringLiteral("[HTML] LÄNKSIDA:1"),
        QStringLiteral("[LISTOR EXPORT] PDF:1 VISA KLASS:1 VISA PERSONAL:1 VISA SAL:1 VISA NOTER:1 LÄNKSIDA:1"),
        QStringLiteral("[TABELL] 001002003004005006007008009010011012"),
        QStringLiteral("[UTSKRIFT] TJÄNSTGÖRINGSTIDER:1 FÄRGVAL:0"),
        QStringLiteral("[LISTOR UTSKRIFT] VISA KLASS:1 VISA PERSONAL:1 VISA SAL:1 VISA NOTER:1"),
        QStringLiteral("[ÖVERSIKTER] VISA BARA MED VERKSAMHET:0 VALDA KLASSER:0 FÄRGVAL:0"),
        QStringLiteral("[CSVFILER] CSVFILER:0"),
    };
    return set;
}

ExportSettingsSets initial_export_sets() {
    ExportSettingsSets sets{};
    sets[1] = default_export_set();
    return sets;
}
