// The first F3 in-process: the design check window built, placed beside the main window and
// painted, under the offscreen platform; and the placing alone, with and without a place the
// user left in the settings. scripts/bench.sh times the same F3 from outside on an X server.
#include "CheckPlacement.h"
#include "Trinor_Unit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

const QString StageDir = QStringLiteral(TRINOR_STAGE_DIR);

// range(0): 1 when the settings hold a place the user left.
void BM_CheckPlacement(benchmark::State& state)
{
    const bool remembered = state.range(0) == 1;
    {
        const auto settings = trinor::UserSettings();
        settings->remove(QLatin1String(trinor::CheckFrameKey));
        if (remembered)
            settings->setValue(QLatin1String(trinor::CheckFrameKey), QRect(30, 40, 600, 620));
    }
    QWidget main;
    main.resize(586, 473);
    main.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QWidget check(&main, Qt::Window);
        check.resize(640, 660);
        auto* placement = new trinor::TCheckPlacement(&check, &main);
        placement->BeforeShow();
        benchmark::DoNotOptimize(check.pos());
    }
    trinor::UserSettings()->remove(QLatin1String(trinor::CheckFrameKey));
    state.SetLabel(remembered ? "a place remembered" : "beside the main window");
}
BENCHMARK(BM_CheckPlacement)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// F3 on a main window that has not opened the check yet, up to the painted window.
void BM_FirstF3(benchmark::State& state)
{
    std::optional<TForm1> form;
    for (auto _ : state) {
        state.PauseTiming();
        form.emplace(StageDir);
        form->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form->DesignCheckItem->trigger();
        QCoreApplication::processEvents();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstF3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    // Flags first, while the C library still has the "C" locale (see bench_calculation).
    benchmark::Initialize(&argc, argv);
    std::vector<char*> args(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    args.insert(args.begin() + 1, {platform, offscreen});
    int qtArgc = static_cast<int>(args.size());
    QApplication app(qtArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(qtArgc, args.data()))
        return 1;
    // The user's own settings are left alone.
    QStandardPaths::setTestModeEnabled(true);

    if (!QFile::exists(StageDir + QStringLiteral("Picture/lm317_voltage.bmp"))) {
        std::fprintf(stderr, "No program folder at %s: build the whole bench preset first\n",
                     qPrintable(StageDir));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
