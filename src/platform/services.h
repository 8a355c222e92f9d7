#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Small services of the surrounding system that tests replace: the clock,
// ending the program, and the clipboard.

// Today's date and the time of day; a test fixes them.
class Clock {
public:
    QDate today() const;
    // Seconds since midnight, as a whole number.
    int seconds_since_midnight() const;
    // Today's date as the six digits YYMMDD.
    QString today_yymmdd() const;

    void set_fixed(const QDateTime& moment) { fixed_ = moment; }

private:
    QDateTime now() const;
    std::optional<QDateTime> fixed_;
};

// Ends the program after a message that says why. Logic returns at once after
// calling end_program(); the program's implementation never comes back, the
// tests' records the call.
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    virtual void end_program(int code) = 0;
};

class ProcessExit : public ProgramExit {
public:
    void end_program(int code) override;
};

class RecordingExit : public ProgramExit {
public:
    void end_program(int code) override {
        ended = true;
        exit_code = code;
    }
    bool ended = false;
    int exit_code = 0;
};

// Clipboard text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void set_text(const QString& text) = 0;
};

// The system clipboard (needs a QGuiApplication).
class SystemClipboard : public Clipboard {
public:
    QString text() const override;
    void set_text(const QString& text) override;
};

// A clipboard in memory, for tests.
class MemoryClipboard : public Clipboard {
public:
    QString text() const override { return text_; }
    void set_text(const QString& text) override { text_ = text; }

private:
    QString text_;
};
