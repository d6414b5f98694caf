// Speed of the string list at realistic sizes: building a sorted list by adding lines in random
// order, reading lines by index, and finding lines by binary search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/classes/strings.h"
#include "platform/rtl/text_compare.h"

namespace {

// Distinct lines in random order, shaped like translation identifiers.
std::vector<std::string> RandomLines(int count) {
  // The fixed seed makes the lines and their order the same on every run; the suffix "_" plus i
  // keeps every line distinct even when two draws of six letters match, e.g. i = 7 ends in "_7".
  std::mt19937 random(42);
  std::uniform_int_distribution<int> letter(0, 25);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string line = "IDS_";
    for (int k = 0; k < 6; ++k) line += static_cast<char>('A' + letter(random));
    line += '_';
    line += std::to_string(i);
    lines.push_back(std::move(line));
  }
  // The shuffle draws from the same generator, so the order is also fixed for a given count.
  std::shuffle(lines.begin(), lines.end(), random);
  return lines;
}

void SortedAdd(benchmark::State& state) {
  // The collation is set before any line is added, so every add in the timed loop compares under
  // it.
  plat::SetCollationLocale("en_US");
  const std::vector<std::string> lines = RandomLines(static_cast<int>(state.range(0)));
  // The list is made and freed inside each iteration, so its construction and destruction are
  // timed along with the adds.
  for (auto _ : state) {
    plat::TStringList list;
    list.SetSorted(true);
    for (const std::string& line : lines) list.Add(line);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Together with Complexity(oNLogN), this lets the library fit the measured times against N.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SortedAdd)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Sorted adds that shift most of the list in a flat array: every line goes to the front.
void SortedAddDescending(benchmark::State& state) {
  plat::SetCollationLocale("en_US");
  std::vector<std::string> lines = RandomLines(static_cast<int>(state.range(0)));
  // Sorted by AnsiCompareText from highest to lowest, each new line compares lowest so far and
  // lands at index 0, ahead of every line already added.
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return plat::AnsiCompareText(a, b) > 0;
  });
  for (auto _ : state) {
    plat::TStringList list;
    list.SetSorted(true);
    for (const std::string& line : lines) list.Add(line);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SortedAddDescending)->Arg(200000)->Unit(benchmark::kMillisecond);

void IndexedRead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  plat::TStringList list;
  // This list is left unsorted; the reads use only indexes, so insertion order does not matter.
  for (const std::string& line : RandomLines(count)) list.Add(line);
  std::mt19937 random(7);
  std::vector<int> order(static_cast<std::size_t>(count));
  // The indexes are drawn before timing, with repeats, by modulo into 0..count-1, e.g. count 10000
  // and a draw of 123456 give 3456.
  for (int& index : order) index = static_cast<int>(random() % static_cast<unsigned>(count));
  for (auto _ : state) {
    std::size_t total = 0;
    for (int index : order) total += list.Strings(index).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(IndexedRead)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void Find(benchmark::State& state) {
  plat::SetCollationLocale("en_US");
  const std::vector<std::string> lines = RandomLines(static_cast<int>(state.range(0)));
  plat::TStringList list;
  list.SetSorted(true);
  for (const std::string& line : lines) list.Add(line);
  for (auto _ : state) {
    int found = 0;
    // Every queried line was added, so found should reach the list's size; the comparison adds 1
    // for each hit.
    for (const std::string& line : lines) found += list.IndexOf(line) >= 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Find)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
