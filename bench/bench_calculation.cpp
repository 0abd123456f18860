// One whole calculation as the user asks for it: a click on "Считать !" reads the entry,
// computes R1, picks the nominal, rewrites the results, the schematic labels and the report.
// The main window runs on the build's program folder under the offscreen platform.
#include "Trinor_Unit.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString StageDir = QStringLiteral(TRINOR_STAGE_DIR);

std::unique_ptr<TForm1> OpenForm(bool currentMode)
{
    auto form = std::make_unique<TForm1>(StageDir);
    form->show();
    if (currentMode)
        form->RadioButton2->click();
    QCoreApplication::processEvents();
    return form;
}

// range(0): 0 voltage mode, 1 current mode. range(1): 1 also lets the window repaint what
// changed, as the event loop does right after the click.
void BM_Calculation(benchmark::State& state)
{
    const bool current = state.range(0) == 1;
    const bool repaint = state.range(1) == 1;
    const auto form = OpenForm(current);
    for (auto _ : state) {
        form->BitBtn1->click();
        if (repaint)
            QCoreApplication::processEvents();
    }
    if (form->mm1->blockCount() != (current ? 9 : 12))
        state.SkipWithError("the report was not written");
    state.SetLabel(std::string(current ? "current" : "voltage") + (repaint ? ", repainted" : ""));
}
BENCHMARK(BM_Calculation)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Where the click's time goes: the report of a voltage calculation written into the report box
// line by line as the window does (0), as one text in one edit (1), and line by line inside
// one edit block (2).
void BM_ReportWriting(benchmark::State& state)
{
    const auto form = OpenForm(false);
    form->BitBtn1->click();
    const QStringList lines = form->mm1->toPlainText().split(u'\n');
    const QString whole = lines.join(u'\n');
    QPlainTextEdit* memo = form->mm1;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            memo->clear();
            for (const QString& line : lines)
                memo->appendPlainText(line);
            break;
        case 1: memo->setPlainText(whole); break;
        default: {
            memo->clear();
            QTextCursor cursor(memo->document());
            cursor.beginEditBlock();
            for (const QString& line : lines)
                memo->appendPlainText(line);
            cursor.endEditBlock();
        }
        }
        memo->moveCursor(QTextCursor::Start);
    }
    if (memo->toPlainText() != whole)
        state.SkipWithError("the report changed");
    constexpr const char* Ways[] = {"line by line", "one text", "one edit block"};
    state.SetLabel(Ways[state.range(0)]);
}
BENCHMARK(BM_ReportWriting)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The main window's construction, the largest part of start-up that is ours.
void BM_MainWindowConstruction(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form(StageDir);
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_MainWindowConstruction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    // Google Benchmark reads its flags first, while the C library still has the "C" locale:
    // the application object switches it to the user's, and under a decimal comma the
    // benchmark would refuse "--benchmark_min_time=0.5". Qt takes its own from the rest.
    benchmark::Initialize(&argc, argv);
    std::vector<char*> args(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    args.insert(args.begin() + 1, {platform, offscreen});
    int qtArgc = static_cast<int>(args.size());
    QApplication app(qtArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(qtArgc, args.data()))
        return 1;

    if (!QFile::exists(StageDir + QStringLiteral("Picture/lm317_voltage.bmp"))) {
        std::fprintf(stderr, "No program folder at %s: build the whole bench preset first\n",
                     qPrintable(StageDir));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
