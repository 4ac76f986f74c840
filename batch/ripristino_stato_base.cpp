#include "batch/ripristino_stato_base.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/stato_ordini.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "selezioni/selezione_documenti.h"

#include <QFormLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vorn {

Ripristino_stato_base::Ripristino_stato_base(QWidget *owner, const QString &nome, const QString &titolo, bool fornitori,
                                             bool gauge)
    : Lavoro_base(owner, {.nome = nome, .titolo = titolo, .gauge = gauge}), m_fornitori(fornitori)
{
    auto *pagina = new QWidget(this);
    auto *campi = m_campi = new QFormLayout(pagina);
    // The date and number ranges of the document lists.
    const Selezione_documenti documenti(pagina, [campi](const QString &titolo, std::initializer_list<QWidget *> c) {
        campi->addRow(titolo, *c.begin());
    });
    ME_DATAINI = documenti.ME_DATAINI;
    ME_DATAFIN = documenti.ME_DATAFIN;
    AE_NUMEROINI = documenti.AE_NUMEROINI;
    AE_NUMEROFIN = documenti.AE_NUMEROFIN;
    ED_SIGLA = new ui::CodeEdit(pagina, QStringLiteral("ED_SIGLA"), 3);
    campi->addRow(QStringLiteral("Sigla"), ED_SIGLA);
    for (QWidget *c : std::initializer_list<QWidget *>{ME_DATAINI, ME_DATAFIN, AE_NUMEROINI, AE_NUMEROFIN, ED_SIGLA})
        ui::fitToData(c);
    Corpo()->addWidget(pagina);
}

void Ripristino_stato_base::Azzera_variabili()
{
    Lavoro_base::Azzera_variabili();
    if (!ME_DATAINI)
        return;
    ME_DATAINI->setDateText(ui::DateEdit::kEmpty);
    ME_DATAFIN->setDateText(ui::DateEdit::kEmpty);
    AE_NUMEROINI->clear();
    AE_NUMEROFIN->clear();
    ED_SIGLA->clear();
    if (Gauge)
        Gauge->setTextVisible(false);
    ME_DATAINI->setFocus();
}

void Ripristino_stato_base::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void Ripristino_stato_base::exitEdit(QWidget *w)
{
    if (Uscita_cambiata(w))
        Uscita_campo_data(w, {});
}

bool Ripristino_stato_base::Selezione_valida(Selezione &s)
{
    // Dates compared as yyyymmdd texts (an empty one is blank).
    auto testo = [](const ui::DateEdit *e) {
        const QDate d = e->date();
        return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
    };
    if (testo(ME_DATAINI) > testo(ME_DATAFIN)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        Ferma_senza_azzeramento();
        ME_DATAINI->setFocus();
        return false;
    }
    s.numero_da = AE_NUMEROINI->text().trimmed().toInt();
    s.numero_a = AE_NUMEROFIN->text().trimmed().toInt();
    if (s.numero_a < s.numero_da) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
        Ferma_senza_azzeramento();
        AE_NUMEROINI->setFocus();
        return false;
    }
    s.data_da = ME_DATAINI->date();
    s.data_a = ME_DATAFIN->date();
    s.sigla = ED_SIGLA->text().trimmed();
    return true;
}

void Ripristino_stato_base::Lavoro(int)
{
    Selezione scelta;
    if (!Selezione_valida(scelta))
        return;
    const int da = scelta.numero_da, a = scelta.numero_a;
    if (!Conferma(QStringLiteral("Ripristino stato. Confermi ?"),
                  m_fornitori ? QStringLiteral(" Ordini Fornitori ") : QStringLiteral(" Ordini Clienti ")))
        return;
    Selezione_stato_ordini s{.fornitori = m_fornitori,
                             .numero_da = da > 0 ? da : 1,
                             .numero_a = a > 0 ? a : 999999,
                             .data_da = scelta.data_da,
                             .data_a = scelta.data_a,
                             .sigla = scelta.sigla};
    // With orders in the selection, the header table owned exclusively for
    // its reindex, with the engine's progress; held elsewhere, the job stops
    // after the opening's question.
    s.prima_di_scrivere = [this] {
        Tabella catalogo(QStringLiteral("TABM2"));
        Tabella testate(m_fornitori ? QStringLiteral("ORDFOR") : QStringLiteral("ORDCLI"));
        if (!Apri_archivi(true, {&testate}, {}, catalogo, true))
            return false;
        // The gauge shows its percentage through the reindex and the rewrite.
        Gauge->setTextVisible(true);
        try {
            Gauge_tabella g(*this, testate, QStringLiteral(" Reindex Ordini in corso ..."),
                            m_fornitori ? QStringLiteral(" Ordini Fornitori ") : QStringLiteral(" Ordini Clienti "));
            testate.Reindex();
        } catch (const TableError &) {
            Mostra_messaggio(m_fornitori
                                 ? QStringLiteral("ATTENZIONE ! Reindex Ordini Fornitori non eseguito. Fine lavoro.")
                                 : QStringLiteral("ATTENZIONE ! Reindex Ordini Clienti non eseguito. Fine lavoro."));
            return false;
        }
        return true;
    };
    const Esito_stato_ordini e = Ripristina_stato_ordini(s, Barra());
    if (e.errore_sql) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
        return;
    }
    if (e.bloccato || e.errore)
        return;
    if (e.abbandonato) {
        if (e.scritti > 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ripristino stato parzialmente effettuato."));
        return;
    }
    Mostra_messaggio(e.trovati > 0 ? QStringLiteral("Ripristino stato terminato.")
                                   : QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
}

} // namespace vorn
