// The loads and the VAT registrations of each supplier paired by position.

#include "lib/ripristini/documenti_fornitori.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

Carico_o_registrazione documento(int ssss, bool registrazione, int numero)
{
    Carico_o_registrazione d;
    d.mmcc = 40;
    d.ssss = ssss;
    d.rag_soc = QStringLiteral("FORNITORE %1").arg(ssss);
    d.registrazione = registrazione;
    d.n_registra = numero;
    return d;
}

// "12-105" for a row pairing load 12 with registration 105, "12-" and "-105"
// for a side alone.
QStringList righe(const std::vector<Coppia_documenti> &c)
{
    QStringList t;
    for (const Coppia_documenti &x : c)
        t << QStringLiteral("%1:%2-%3")
                 .arg(x.ssss)
                 .arg(x.carico ? QString::number(x.carico->n_registra) : QString())
                 .arg(x.registrazione ? QString::number(x.registrazione->n_registra) : QString());
    return t;
}

} // namespace

TEST(DocumentiFornitori, LoadsAndRegistrationsArePairedByPosition)
{
    const std::vector<Carico_o_registrazione> r{
        // Three loads, two registrations: the third load alone.
        documento(1, false, 11), documento(1, false, 12), documento(1, false, 13), documento(1, true, 101),
        documento(1, true, 102),
        // One load, three registrations: two registrations alone.
        documento(2, false, 21), documento(2, true, 201), documento(2, true, 202), documento(2, true, 203),
        // Registrations only.
        documento(3, true, 301), documento(3, true, 302)};
    EXPECT_EQ(righe(Abbina_documenti_fornitori(r, false)),
              (QStringList{"1:11-101", "1:12-102", "1:13-", "2:21-201", "2:-202", "2:-203", "3:-301", "3:-302"}));
    // A supplier with registrations only is left out.
    EXPECT_EQ(righe(Abbina_documenti_fornitori(r, true)),
              (QStringList{"1:11-101", "1:12-102", "1:13-", "2:21-201", "2:-202", "2:-203"}));
    EXPECT_TRUE(Abbina_documenti_fornitori({}, false).empty());
}
