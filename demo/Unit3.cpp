/*
 * Registers TForm3 under its class name, describing qlLang1 as its one published field.
 */
#include "demo/Unit3.h"

#include "platform/typinfo/publish.h"

TForm3* Form3 = nullptr;

namespace {

void DescribeForm3(plat::TTypeBuilder& b) {
  plat::Publish<TForm3>(b).Field("qlLang1", &TForm3::qlLang1);
}

}  // namespace

plat::TClass TForm3::StaticClass() {
  return plat::DefineClass<TForm3>("TForm3", &DescribeForm3);
}
