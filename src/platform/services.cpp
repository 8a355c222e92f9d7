/*
 * Real clock, exit and clipboard services; each Clock reading derives from now(), so a moment
 * fixed by a test governs all of them.
 */
#include "platform/services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>

QDateTime Clock::now() const { return fixed_ ? *fixed_ : QDateTime::currentDateTime(); }

QDate Clock::today() const { return now().date(); }

// Integer division drops the milliseconds: 00:00:01.999 gives 1.
int Clock::seconds_since_midnight() const { return now().time().msecsSinceStartOfDay() / 1000; }

QString Clock::today_yymmdd() const { return today().toString(QStringLiteral("yyMMdd")); }

void ProcessExit::end_program(int code) { std::exit(code); }

QString SystemClipboard::text() const { return QGuiApplication::clipboard()->text(); }

void SystemClipboard::set_text(const QString& text) { QGuiApplication::clipboard()->setText(text); }
