// Times the program's start to its first painted window as whole processes:
// the program opening the maximal school (written to a temporary folder)
// beside an empty Qt main window as Qt sizes it and one of the program's size,
// run in turn, each ended at its first paint by the first-paint plugin.
// Dynamic linking, Qt's platform start, the main window's construction and
// the opening all count. Prints the medians of the processor time (user +
// system) and of the wall time, their ratios to the first empty window, and
// the program's ratios to the empty window of its size.
//
//     planora_startup [RUNS [PROGRAM...]]  # 40 runs of each after 3 unmeasured ones; other
//                                          # builds of the program may be timed beside this one
//     planora_startup --school DIR         # only writes the school to DIR/maximal, to profile one start
//
// The display is the environment's: run it under xvfb-run (an X server, as a
// user has) or with QT_QPA_PLATFORM=offscreen.

#include "maximal_school.h"

#include "grid/layout.h"
#include "platform/twips.h"
#include "workflows/file_set.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct RunTime {
    double cpu_ms = 0;
    double wall_ms = 0;
};

double milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// The environment of a timed process: ours, with the plugin and the title it waits for.
class ChildEnvironment {
public:
    ChildEnvironment(const QString& config_folder, const QString& title) {
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (!replaced(text)) entries_.push_back(text);
        }
        entries_.push_back("QT_PLUGIN_PATH=" FIRST_PAINT_PLUGINS);
        entries_.push_back("QT_QPA_GENERIC_PLUGINS=planora_first_paint");
        entries_.push_back("XDG_CONFIG_HOME=" + config_folder.toStdString());
        entries_.push_back("PLANORA_FIRST_PAINT_TITLE=" + title.toStdString());
        for (std::string& entry : entries_) pointers_.push_back(entry.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    static bool replaced(const std::string& entry) {
        for (const char* name : {"QT_PLUGIN_PATH=", "QT_QPA_GENERIC_PLUGINS=", "XDG_CONFIG_HOME=",
                                 "PLANORA_FIRST_PAINT_TITLE="})
            if (entry.rfind(name, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

// Runs the program with its arguments to its end; nothing when it did not
// end at its first paint.
std::optional<RunTime> run(std::vector<std::string> arguments, ChildEnvironment& environment) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environment.get()) != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d before its first paint\n", argv[0], status);
        return std::nullopt;
    }
    return RunTime{milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), wall.count()};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<double> cpu;
    std::vector<double> wall;
    void add(const RunTime& t) {
        cpu.push_back(t.cpu_ms);
        wall.push_back(t.wall_ms);
    }
};

// Writes the maximal school's file set as DIR/maximal, as the program saves it.
bool write_school(const QString& folder) {
    if (save_maximal_school(folder)) return true;
    std::fprintf(stderr, "The maximal school could not be written\n");
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && argv[1] == std::string("--school")) {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        return write_school(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    constexpr int warm_up_runs = 3;

    QTemporaryDir folder;
    const QString school = QDir(folder.path()).filePath(QStringLiteral("maximal"));
    if (!write_school(folder.path())) return 1;
    const QString config = QDir(folder.path()).filePath(QStringLiteral("config"));
    ChildEnvironment program_environment(config, school);
    ChildEnvironment empty_environment(config, QStringLiteral("empty window"));

    struct Subject {
        std::string name;
        std::vector<std::string> command;
        ChildEnvironment* environment;
        Series times;
    };
    std::vector<Subject> subjects;
    subjects.push_back({"empty main window", {EMPTY_WINDOW}, &empty_environment, {}});
    // Painting a window costs by its area: a first paint fills every pixel
    // of a backing store the system makes and clears for it. The program's
    // window has its designed size where the screen holds it; an empty
    // window of that size (its menu bar aside) shows what the area alone costs.
    const std::string program_size = std::to_string(twips_to_pixels(design_client_width)) + 'x' +
                                     std::to_string(twips_to_pixels(design_client_height));
    subjects.push_back(
        {"empty main window, program's size", {EMPTY_WINDOW, program_size}, &empty_environment, {}});
    subjects.push_back({"the program on the maximal school", {PLANORA_PROGRAM, school.toStdString()},
                        &program_environment, {}});
    for (int i = 2; i < argc; ++i)
        subjects.push_back({argv[i], {argv[i], school.toStdString()}, &program_environment, {}});

    std::printf("platform: %s\n", qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                      ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM"))
                                      : qPrintable(QStringLiteral("xcb on ") + qEnvironmentVariable("DISPLAY")));
    for (int i = 0; i < warm_up_runs + runs; ++i) {
        // In turn, each round starting with the next one, so that a change in
        // the machine's load falls on all alike.
        for (size_t k = 0; k < subjects.size(); ++k) {
            Subject& subject = subjects[(i + k) % subjects.size()];
            const std::optional<RunTime> time = run(subject.command, *subject.environment);
            if (!time) return 1;
            if (i >= warm_up_runs) subject.times.add(*time);
        }
    }

    const double empty_cpu = median(subjects[0].times.cpu);
    const double empty_wall = median(subjects[0].times.wall);
    std::printf("medians of %d runs each, in turn   CPU (user+sys)      wall       ratio CPU, wall\n", runs);
    for (const Subject& subject : subjects) {
        const double cpu = median(subject.times.cpu);
        const double wall = median(subject.times.wall);
        std::printf("%-34s %8.1f ms %8.1f ms   %5.2fx %5.2fx\n", subject.name.c_str(), cpu, wall, cpu / empty_cpu,
                    wall / empty_wall);
    }
    const double sized_cpu = median(subjects[1].times.cpu);
    const double sized_wall = median(subjects[1].times.wall);
    std::printf("the program's ratios to the empty window of its size: CPU %.2fx, wall %.2fx\n",
                median(subjects[2].times.cpu) / sized_cpu, median(subjects[2].times.wall) / sized_wall);
    return 0;
}
