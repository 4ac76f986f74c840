#include "batch/u_semezvci.h"

#include "batch/u_seartvci.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/sostituzione_iva.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace vorn {

TFM_SEMEZVCI *FM_SEMEZVCI = nullptr;

TFM_SEMEZVCI::TFM_SEMEZVCI(QWidget *owner)
    : Lavoro_articoli(owner,
                      {.nome = QStringLiteral("FM_SEMEZVCI"),
                       .titolo = QStringLiteral(" Mezzi - Variazione Codici IVA"),
                       .conferma = QStringLiteral(" Conferma")},
                      {.mezzi = true,
                       .ordini = 2,
                       .fornitore_forab = true,
                       .intervallo_memorizzato = false,
                       .lista_mezzi_generica = true}),
      m_telai(std::make_unique<Tabella>(QStringLiteral("MEZZITEL"))),
      m_iva(std::make_unique<Tabella>(QStringLiteral("TAB_IVA")))
{
    QWidget *pagina = Pannello().CB_TIPOORD->parentWidget();
    auto coppia = [this, pagina](const char *edit, const char *bottone, const char *etichetta, bool nuovo,
                                 ui::CodeEdit *&e, ui::LookupButton *&b, QLabel *&l) {
        e = new ui::CodeEdit(pagina, QString::fromLatin1(edit), 4);
        b = new ui::LookupButton(pagina, QString::fromLatin1(bottone));
        b->setToolTip(QStringLiteral("Ricerca il codice Iva"));
        l = new QLabel(pagina);
        l->setObjectName(QString::fromLatin1(etichetta));
        l->setMinimumWidth(240);
        QObject::connect(b, &QToolButton::clicked, this, [this, nuovo] { Cerca(nuovo, true); });
    };
    coppia("ED_ALQOLD", "BTR_ALQOLD", "LB_D_ALQOLD", false, ED_ALQOLD, BTR_ALQOLD, LB_D_ALQOLD);
    coppia("ED_ALQNEW", "BTR_ALQNEW", "LB_D_ALQNEW", true, ED_ALQNEW, BTR_ALQNEW, LB_D_ALQNEW);
    Riga(QStringLiteral("Vecchio codice IVA"), {ED_ALQOLD, BTR_ALQOLD, LB_D_ALQOLD});
    Riga(QStringLiteral("Nuovo codice IVA"), {ED_ALQNEW, BTR_ALQNEW, LB_D_ALQNEW});
    TB_PULIZIA->setText(QStringLiteral(" Pulizia"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma Variazione"));
    // Models and frames locked one record at a time by the job.
    Imposta_tabelle(Apertura::Condivisa, {}, {});
}

TFM_SEMEZVCI::~TFM_SEMEZVCI() = default;

std::vector<Tabella *> TFM_SEMEZVCI::Tabelle()
{
    return {m_telai.get(), m_iva.get()};
}

void TFM_SEMEZVCI::Azzera_variabili()
{
    Lavoro_articoli::Azzera_variabili();
    if (m_telai->IsOpen())
        m_telai->Unlock(0);
    ED_ALQOLD->clear();
    ED_ALQNEW->clear();
    LB_D_ALQOLD->clear();
    LB_D_ALQNEW->clear();
    m_vecchio.clear();
    m_nuovo.clear();
    m_aliquota = 0;
}

void TFM_SEMEZVCI::Cerca(bool nuovo, bool lista)
{
    ui::CodeEdit *e = nuovo ? ED_ALQNEW : ED_ALQOLD;
    QLabel *l = nuovo ? LB_D_ALQNEW : LB_D_ALQOLD;
    QString &validato = nuovo ? m_nuovo : m_vecchio;
    if (!lista && e->text().trimmed().isEmpty()) {
        l->clear();
        validato.clear();
        if (nuovo)
            m_aliquota = 0;
        return;
    }
    Codice_cercato c{.codice = e->text(),
                     .lista = lista,
                     .tabella = m_iva.get(),
                     .filtro_xbase = TFM_SEARTVCI::Filtro_iva_vendite(),
                     .filtro_sql = TFM_SEARTVCI::Filtro_iva_vendite_sql()};
    const int r = Cerca_codice_iva(c);
    if (r <= 0 && !lista) {
        Cerca(nuovo, true);
        return;
    }
    if (lista)
        e->setText(c.codice_trovato);
    l->setText(c.descrizione);
    validato = c.codice_trovato;
    if (nuovo) {
        m_aliquota = 0;
        if (r > 0) {
            m_iva->Go(uint32_t(r));
            m_aliquota = m_iva->GetDouble("ALIQUOTA");
        }
    }
    if (lista)
        e->setFocus();
}

void TFM_SEMEZVCI::Uscita_campo(QWidget *w, bool)
{
    if (w == ED_ALQOLD || w == ED_ALQNEW)
        Cerca(w == ED_ALQNEW, false);
}

void TFM_SEMEZVCI::Lavoro(int)
{
    const QString vecchio = ED_ALQOLD->text().trimmed().toUpper(), nuovo = ED_ALQNEW->text().trimmed().toUpper();
    auto ferma = [this](QWidget *w, const QString &testo) {
        Ferma_senza_azzeramento();
        if (!testo.isEmpty())
            Mostra_messaggio(testo);
        w->setFocus();
    };
    if (nuovo.isEmpty())
        return ferma(ED_ALQNEW, QStringLiteral("ATTENZIONE ! Selezionare il nuovo codice IVA"));
    if (nuovo != m_nuovo)
        return ferma(ED_ALQNEW,
                     QStringLiteral("ATTENZIONE ! Il nuovo codice IVA è errato o non caricato in modo corretto."));
    if (nuovo == vecchio)
        return ferma(ED_ALQOLD, QStringLiteral("ATTENZIONE ! Codici IVA uguali ???"));
    if (vecchio != m_vecchio)
        return ferma(ED_ALQOLD,
                     QStringLiteral("ATTENZIONE ! Il vecchio codice IVA è errato o non caricato in modo corretto."));
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nVariazione Codici IVA. Confermi ?"), QStringLiteral(" Mezzi ")))
        return ferma(ED_ALQOLD, {});
    const int scelta = Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nSelezionare il tipo di variazione Listino in base al nuovo codice IVA :"),
        QStringLiteral(" Seleziona "),
        {QStringLiteral("Abbandona"), QStringLiteral("ricalcolo IVATO da Netto"),
         QStringLiteral("ricalcolo Netto da IVATO")});
    if (scelta == 1)
        return ferma(ED_ALQOLD, {});
    const Prezzi_iva prezzi = scelta == 2 ? Prezzi_iva::Lordo_da_netto : Prezzi_iva::Netto_da_lordo;
    // Each model of the selection with the old code, then the frames of
    // the model that carry it, written one by one under their own locks.
    const QString titolo = QStringLiteral(" Variazione Codici IVA ");
    Esito_sostituzione_iva e;
    auto cambia = [&](Tabella &t, int gruppo) {
        switch (Sostituisci_codice_iva_record(t, t.RecNo(), vecchio, ED_ALQNEW->text(), prezzi, m_aliquota, Barra(),
                                              titolo, e.testo_errore)) {
        case Esito_record_iva::Fatto:
            ++e.modificati[gruppo];
            return true;
        case Esito_record_iva::Saltato:
            return true;
        case Esito_record_iva::Abbandonato:
            e.abbandonato = true;
            return false;
        case Esito_record_iva::Errore:
            e.errore = true;
            return false;
        }
        return false;
    };
    Tabella &telai = *m_telai;
    // Only the models that pass the panel's filters reach here, and so only
    // their frames are changed: a frame of a model the user filtered out is
    // left as it is.
    const int n = Scorri(
        [&](Tabella &m) {
            const QString codice = m.GetTrimString("CODICE").toUpper();
            if (m.GetTrimString("ALIQUOTA").toUpper() == vecchio && !cambia(m, 0))
                return false;
            telai.SetOrder(1);
            telai.SetSoftSeek(true);
            telai.Seek(codice.leftJustified(20, QLatin1Char(' ')));
            telai.SetSoftSeek(false);
            for (; !telai.Eof() && telai.GetTrimString("CODICE").toUpper() == codice; telai.Skip(1))
                if (telai.GetTrimString("ALIQUOTA").toUpper() == vecchio && !cambia(telai, 1))
                    return false;
            return true;
        },
        titolo);
    // Given up during the walk: the models done so far stay changed.
    if (n < 0 && !e.errore)
        e.abbandonato = true;
    const QString conta = QString::number(e.modificati[0]) + QLatin1Char('/') + QString::number(e.modificati[1]);
    const bool scritto = e.modificati[0] + e.modificati[1] > 0;
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
    } else if (e.abbandonato) {
        if (scritto)
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Variazione Codici Iva parzialmente effettuato. Mezzi modificati : ") +
                conta);
    } else {
        Mostra_messaggio(scritto ? QStringLiteral("Variazioine Codici Iva Terminato. Mezzi modificati : ") + conta
                                 : QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."));
    }
    Azzera_variabili();
}

} // namespace vorn
