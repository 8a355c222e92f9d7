/*
 * Finds and reads the help manual and picks sections out of it. The store is created on first use
 * and loaded once; the result of that first lookup is reused. `select_manual_section` ties the
 * parts together: if the manual is missing it reports why, otherwise it strips the anchors' help
 * marks, finds the text between the two anchors and reports a lookup failure. For show 1 it also
 * records the stripped anchors on the store.
 */
#include "help/context_help.h"

#include "platform/user_dialogs.h"
#include "session/session.h"

#include <QDir>
#include <memory>

// Created lazily and kept on the session, so every caller shares one store.
ManualStore& manual_store(Session& session) {
    if (!session.manual) session.manual = std::make_shared<ManualStore>();
    return *session.manual;
}

bool load_manual_store(Session& session) {
    return manual_store(session).load(find_manual(session.data_folders));
}

bool manual_missing(Session& session) {
    const ManualStore& store = manual_store(session);
    // After a first attempt the stored result is reused; otherwise loading is tried now.
    return store.looked_up() ? !store.loaded() : !load_manual_store(session);
}

void report_manual_unavailable(Session& session) {
    const ManualStore& store = manual_store(session);
    const QString path = QDir::toNativeSeparators(store.path());
    switch (store.problem()) {
    case ManualProblem::Unreadable:
        session.dialogs.message(QStringLiteral("Manualen %1 finns men kan inte öppnas för läsning.").arg(path),
                                QStringLiteral("Fel i hjälptext"), MessageIcon::Exclamation);
        return;
    case ManualProblem::Damaged:
        session.dialogs.message(
            QStringLiteral("Manualen %1 är skadad och kan inte visas: filen är inte en hel RTF-fil.").arg(path),
            QStringLiteral("Fel i hjälptext"), MessageIcon::Exclamation);
        return;
    // With no specific problem recorded, the missing-manual message is given.
    case ManualProblem::None:
    case ManualProblem::Missing:
        session.dialogs.message(QStringLiteral("Hittar inte manualen planora.rtf som ska ligga i programmets mapp."),
                                QStringLiteral("Hjälptext saknas"), MessageIcon::Exclamation);
        return;
    }
}

void report_help_error(UserDialogs& dialogs, const QString& description) {
    dialogs.message(QStringLiteral("Fel i hjälptext: ") + description, QStringLiteral("Fel i hjälptext"),
                    MessageIcon::Exclamation);
}

QString strip_help_marks(const QString& anchor) {
    QString stripped = anchor;
    for (const QString& mark : {QStringLiteral(" *"), QStringLiteral(" (*)")}) {
        const qsizetype at = stripped.indexOf(mark);
        // Each mark cuts the anchor at its first occurrence: "Rubrik *" and "Rubrik (*)" both
        // become "Rubrik".
        if (at >= 0) stripped.truncate(at);
    }
    return stripped;
}

SectionLookup find_manual_section(const ManualStore& store, const QString& from, const QString& to) {
    const int start = store.find(from, 0);
    if (start < 0) return {std::nullopt, QStringLiteral("Texten \"%1\" finns inte i manualen.").arg(from)};
    // The end anchor is searched from the start position onward.
    const int end = store.find(to, start);
    if (end < 0)
        return {std::nullopt, QStringLiteral("Texten \"%1\" finns inte i manualen efter \"%2\".").arg(to, from)};
    // An end anchor found where the section starts leaves no room for it.
    if (end == start)
        return {std::nullopt, QStringLiteral("Avsnittet mellan \"%1\" och \"%2\" är tomt.").arg(from, to)};
    // With start 100 and end 150 the section is 49 long: it stops one position before the end
    // anchor.
    return {ManualSection{start, end - start - 1}, {}};
}

std::optional<ManualSection> select_manual_section(Session& session, const QString& from, const QString& to,
                                                   int show) {
    if (manual_missing(session)) {
        report_manual_unavailable(session);
        return std::nullopt;
    }
    const QString start = strip_help_marks(from);
    const QString end = strip_help_marks(to);
    ManualStore& store = manual_store(session);
    const SectionLookup lookup = find_manual_section(store, start, end);
    if (!lookup.section) {
        report_help_error(session.dialogs, lookup.error);
        return std::nullopt;
    }
    // Only show 1 records the anchors on the store; other values just return the section.
    if (show == 1) {
        store.help_section_start = start;
        store.help_section_end = end;
    }
    return lookup.section;
}
