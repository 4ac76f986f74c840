/*
 * Builds the customer selection panel and turns what the user enters into one record for the
 * deposit jobs. Pannello_clienti joins the control factories of Costruttori_pannello, the look
 * from Aspetto_pannello and a list of filter names into a single Selezione_partner. Once the panel
 * is filled in, Selezione_deposito reads that object back, asking for the filters by the same
 * names.
 */
#include "selezioni/pannello_clienti.h"

#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "platform/ui/controls.h"
#include "selezioni/selezione_partner.h"

namespace vorn {

// The three factories capture the page pointer by value, so they can be called after this function
// returns, as long as the page still exists.
Selezione_partner::Costruttori Costruttori_pannello(QWidget *pagina, const Riga_pannello &riga)
{
    return {.riga = riga,
            .numero =
                [pagina](const char *nome, int cifre) {
                    auto *e = new ui::AlignEdit(pagina, QString::fromLatin1(nome));
                    e->setMaxLength(cifre);
                    e->setNegativo(false);
                    e->setMinimumWidth(60);
                    return e;
                },
            .descrizione =
                [pagina](const char *nome) {
                    auto *d = new ui::DescLabel(pagina, QString::fromLatin1(nome));
                    d->setMinimumWidth(240);
                    return d;
                },
            .codice =
                [pagina](const char *nome, int lunghezza) {
                    auto *e = new ui::CodeEdit(pagina, QString::fromLatin1(nome), lunghezza);
                    // A code of 4 characters gets a minimum width of 60, one of 5 gets 120.
                    e->setMinimumWidth(lunghezza > 4 ? 120 : 60);
                    return e;
                }};
}

Aspetto_partner Aspetto_pannello(const QString &titolo_ordinamento)
{
    return {.titolo_ordinamento = titolo_ordinamento,
            .titolo_agente = QStringLiteral("Agente"),
            .larghezza_ordinamento = 200,
            .larghezza_nome = 260,
            .spegni_altro_modo = true};
}

std::unique_ptr<Selezione_partner> Pannello_clienti(QWidget *pagina, QWidget *form, const Riga_pannello &riga)
{
    // Selezione_deposito asks for its filters by these names, so a name changed here must change
    // there too.
    return std::make_unique<Selezione_partner>(
        pagina, form, true,
        QStringList{QStringLiteral("ED_CODISO"), QStringLiteral("ED_GRUPPO"), QStringLiteral("AE_COD_ZON"),
                    QStringLiteral("AE_COD_REG"), QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_STATUS"),
                    QStringLiteral("AE_COD_AGE")},
        Costruttori_pannello(pagina, riga), nullptr, Aspetto_pannello(QStringLiteral("Tipo selezione")));
}

Selezione_clienti_deposito Selezione_deposito(const Selezione_partner &p)
{
    Selezione_clienti_deposito s;
    const Estremo_conto &da = p.Da(), &a = p.A();
    s.per_nome = p.Per_nome();
    s.da_mmcc = Stringa_in_intero(p.AE_DAMMCC->text());
    s.da_ssss = Stringa_in_intero(p.AE_DASSSS->text());
    s.a_mmcc = Stringa_in_intero(p.AE_AMMCC->text());
    s.a_ssss = Stringa_in_intero(p.AE_ASSSS->text());
    // A blank name falls back to the name held in the range end; a typed one keeps its outer
    // blanks, since the trim serves only the test.
    s.da_nome = p.ED_DANOME->text().trimmed().isEmpty() ? da.nome : p.ED_DANOME->text();
    s.a_nome = p.ED_ANOME->text().trimmed().isEmpty() ? a.nome : p.ED_ANOME->text();
    s.status = p.Filtro("ED_STATUS");
    s.gruppo = p.Filtro("ED_GRUPPO");
    s.codiso = p.Filtro("ED_CODISO");
    s.categoria = p.Filtro("ED_CATEGORIA");
    s.agente = p.Filtro_numero("AE_COD_AGE");
    s.zona = p.Filtro_numero("AE_COD_ZON");
    s.regione = p.Filtro_numero("AE_COD_REG");
    return s;
}

} // namespace vorn
