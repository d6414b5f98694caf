// The baseline of the start-up measurement: a minimal Qt Widgets program with a window like the
// first demo's (a title, two push buttons and a combo box of two languages, 696 x 480) and a
// QTranslator loaded from a .qm file holding the window's texts in German. Like
// `Project1 --exit-when-shown`, it shows the window, handles the events that showing it queued
// and ends. Run by bench/startup/run_startup.sh; the .qm file is built beside the program.
#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTranslator translator;
  const QString qm = QCoreApplication::applicationDirPath() + "/qt_minimal_window.qm";
  if (!translator.load(qm)) {
    std::fprintf(stderr, "qt_minimal_window: cannot load %s\n", qm.toLocal8Bit().constData());
    return 1;
  }
  QCoreApplication::installTranslator(&translator);

  QWidget window;
  window.resize(696, 480);
  window.setWindowTitle(QCoreApplication::translate("Form1", "Form1"));
  QPushButton button1(QCoreApplication::translate("Form1", "Test with resource"), &window);
  button1.setGeometry(24, 24, 169, 25);
  QPushButton button2(QCoreApplication::translate("Form1", "Test with TqlLang"), &window);
  button2.setGeometry(24, 64, 169, 25);
  QComboBox languages(&window);
  languages.setGeometry(24, 104, 145, 22);
  languages.addItem(QCoreApplication::translate("Form1", "English"));
  languages.addItem(QCoreApplication::translate("Form1", "German"));
  window.show();
  QCoreApplication::processEvents();
  return 0;
}
