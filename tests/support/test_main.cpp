#include "support/ganci_prova.h"

#include <gtest/gtest.h>

#ifndef VORN_TEST_NO_SESSION
#include "support/sessione_prova.h"
#endif

#include <QApplication>

#include <memory>

namespace {

// Puts the hooks back after every test (support/ganci_prova.h).
class Ripristino_ganci : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_salvati = std::make_unique<vorn::test::Ganci_salvati>();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { m_salvati.reset(); }

    std::unique_ptr<vorn::test::Ganci_salvati> m_salvati;
};

} // namespace

int main(int argc, char **argv)
{
    // Widgets are driven for real, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifndef VORN_TEST_NO_SESSION
    // The test program's own session, kept as new.
    vorn::Sessione sessione;
    vorn::Sessione_in_uso in_uso(sessione);
    ::testing::UnitTest::GetInstance()->listeners().Append(new vorn::test::Guardia_sessione(sessione));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    vorn::test::Installa_ganci_collegati();
    ::testing::UnitTest::GetInstance()->listeners().Append(new Ripristino_ganci);
    return RUN_ALL_TESTS();
}
