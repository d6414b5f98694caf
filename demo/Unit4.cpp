/*
 * Registers TForm4 under its class name, describing qlLang1 as its one published field.
 */
#include "demo/Unit4.h"

#include "platform/typinfo/publish.h"

TForm4* Form4 = nullptr;

namespace {

void DescribeForm4(plat::TTypeBuilder& b) {
  plat::Publish<TForm4>(b).Field("qlLang1", &TForm4::qlLang1);
}

}  // namespace

plat::TClass TForm4::StaticClass() {
  return plat::DefineClass<TForm4>("TForm4", &DescribeForm4);
}
