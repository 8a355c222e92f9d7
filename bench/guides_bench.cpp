// The guide window: switching to a guide and one scroll step, each shown in
// the frame, beside QPainter painting the same regions of the same picture
// onto an image of the frame's size (goal: at most twice, and under one
// 60 Hz frame).

#include "bench_application.h"

#include "help/guides.h"
#include "help/guides_window.h"
#include "platform/scripted_dialogs.h"
#include "platform/scripted_windows.h"
#include "platform/services.h"
#include "session/session.h"

#include <QFrame>
#include <QImage>
#include <QWidget>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

struct GuideSession {
    ScriptedDialogs dialogs;
    ScriptedWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, windows, exit, clipboard};
};

void BM_GuideSwitchAndScroll(benchmark::State& state) {
    bench_application();
    GuideSession gs;
    GuidesWindow window(gs.session, nullptr);
    window.show();
    // The frame painted as the screen would paint it, into an image kept for the run.
    QImage frame(window.picture_frame->size(), QImage::Format_RGB32);
    int guide = 1;
    for (auto _ : state) {
        guide = guide == 1 ? 3 : 1;
        window.show_guide(guide);
        window.picture_frame->render(&frame);
        window.scroll_bar->setValue(1);
        window.picture_frame->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_GuideSwitchAndScroll)->Unit(benchmark::kMicrosecond);

void BM_GuidePaintBaseline(benchmark::State& state) {
    bench_application();
    const QImage pictures[] = {guide_picture(1), guide_picture(3)};
    QImage frame(526, 322, QImage::Format_RGB32);
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        const QImage& picture = pictures[which];
        for (int value : {0, 1}) {
            frame.fill(Qt::white);
            QPainter painter(&frame);
            painter.drawImage(QPoint(5, guide_picture_top(picture.height(), frame.height(), value)), picture);
        }
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_GuidePaintBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
