// Resource strings loaded on other threads while the user-interface thread switches the language,
// rebuilds the sorted copies and destroys and replaces the serving component. Every load must give
// one of the texts a moment of the run could give, and the run must be free of data races (the
// tsan preset runs it under ThreadSanitizer).
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/resources/resource_redirect_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;

class ResourceRedirectThreadsTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    EngineTest::SetUpTestSuite();
    RegisterRedirectTestStrings();
  }
};

TEST_F(ResourceRedirectThreadsTest, LoadsRaceWithSwitchesRebuildsAndDestruction) {
  Owned<TTestWindow> window;
  TqlLang* lang = CreateServingWindow(window);

  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::atomic<int> loads{0};
  std::atomic<int> german{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 2; ++t) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        const std::string text = plat::LoadStr(kResTestMessage);
        const std::string title = plat::LoadStr(plat::SMsgDlgConfirm);
        const bool text_ok = text == "Test message!" || text == "Test message in German!";
        const bool title_ok = title == "Confirm" || title == "Bestätigen";
        if (!text_ok || !title_ok) bad.fetch_add(1);
        if (text == "Test message in German!") german.fetch_add(1);
        loads.fetch_add(1);
      }
    });
  }

  for (int round = 0; round < 60; ++round) {
    lang->SetActiveLanguage(lang->ActiveLanguage() == 1 ? 2 : 1);
    lang->RebuildStringCollections();
    // A change of the number of languages rebuilds too, and moves no language.
    lang->SetNumOfLanguages(3);
    lang->SetNumOfLanguages(2);
    if (round % 10 == 9) {
      // The serving component goes while loads run; a new window takes over.
      window.reset();
      lang = CreateServingWindow(window);
      lang->SetActiveLanguage(2);
    }
    std::this_thread::yield();
  }
  // Let the readers see the last state for a moment.
  const int seen = loads.load();
  while (loads.load() < seen + 100) std::this_thread::yield();
  stop = true;
  for (std::thread& reader : readers) reader.join();

  EXPECT_EQ(bad.load(), 0);
  EXPECT_GT(german.load(), 0) << "the readers saw translated texts";
  EXPECT_EQ(plat::LoadStr(kResTestMessage), "Test message in German!");
  window.reset();
  EXPECT_EQ(plat::LoadStr(kResTestMessage), "Test message!");
}

}  // namespace
}  // namespace ql::engine_test
