// The conversion of ASCII-only game text (most names and messages) to UTF-8 against copying
// the same bytes into a string.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchreport.h"
#include "foundation/codepage.h"

namespace {

constexpr int kRounds = 7;
// The calls cycle over the five texts in turn, 40,000 times each.
constexpr int kCalls = 200000;

}  // namespace

int main() {
    const std::vector<std::string> texts = {"Roumen", "Item00042", "Generated Item 12345",
                                            "The Slime Problem", "Bring me ten slime jellies."};
    std::size_t sink = 0;
    std::vector<double> ratios;
    double convert = 0, copy = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The copy baseline is timed first in each round, best of three runs, then the conversion.
        copy = bench::BestMilliseconds(3, [&] {
            for (int i = 0; i < kCalls; ++i) sink += std::string(texts[i % texts.size()]).size();
            return true;
        });
        convert = bench::BestMilliseconds(3, [&] {
            for (int i = 0; i < kCalls; ++i)
                sink += CodePage::ToUtf8(texts[i % texts.size()])->size();
            return true;
        });
        ratios.push_back(convert / copy);
    }
    char detail[128];
    std::snprintf(detail, sizeof detail, "per text: conversion %.1f ns, copy %.1f ns",
                  1e6 * convert / kCalls, 1e6 * copy / kCalls);
    bench::PrintRatio("ASCII game text / copy", ratios, {"<=", 2}, detail);
    // Adding the sizes into sink and returning from it keeps the measured work from being
    // optimised away.
    return sink == 0;
}
