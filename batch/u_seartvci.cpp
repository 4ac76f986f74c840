#include "batch/u_seartvci.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/sostituzione_iva.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QToolButton>

namespace vorn {

TFM_SEARTVCI *FM_SEARTVCI = nullptr;

TFM_SEARTVCI::TFM_SEARTVCI(QWidget *owner)
    : Lavoro_articoli(
          owner, {.nome = QStringLiteral("FM_SEARTVCI"), .titolo = QStringLiteral(" Articoli - Variazione Codici IVA")},
          {.mezzi = false, .ordini = 5})
{
    QWidget *pagina = Pannello().CB_TIPOORD->parentWidget();
    auto coppia = [this, pagina](const char *edit, const char *bottone, int tag, ui::CodeEdit *&e,
                                 ui::LookupButton *&b) {
        e = new ui::CodeEdit(pagina, QString::fromLatin1(edit), 4);
        e->setProperty("Tag", tag);
        b = new ui::LookupButton(pagina, QString::fromLatin1(bottone));
        b->setToolTip(QStringLiteral("Ricerca il codice Iva"));
        QObject::connect(b, &QToolButton::clicked, this, [this, tag] { BTR_ALQClick(tag); });
    };
    coppia("ED_ALQOLD", "BTR_ALQOLD", 1, ED_ALQOLD, BTR_ALQOLD);
    coppia("ED_ALQNEW", "BTR_ALQNEW", 2, ED_ALQNEW, BTR_ALQNEW);
    Riga(QStringLiteral("Vecchio codice IVA"), {ED_ALQOLD, BTR_ALQOLD});
    Riga(QStringLiteral("Nuovo codice IVA"), {ED_ALQNEW, BTR_ALQNEW});
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma Variazione"));
    // Locked whole by the job.
    Imposta_tabelle(Apertura::Condivisa, {}, {&Tabella_pannello()});
}

TFM_SEARTVCI::~TFM_SEARTVCI() = default;

QString TFM_SEARTVCI::Filtro_iva_vendite()
{
    return QStringLiteral("UPPER(ACC4)$ \"V \" .AND. UPPER(RIGA1)<>\"RIT.\" .AND. UPPER(VENTILA)<>\"N\" .AND. "
                          "!EMPTY(CODICE) .AND. (!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. UPPER(ACC5)<>\"S\" "
                          ".AND. EMPTY(INDETRA)");
}

QString TFM_SEARTVCI::Filtro_iva_vendite_sql()
{
    return QStringLiteral("(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') "
                          "AND (CODICE IS NOT NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND "
                          "(UPPER(ACC5)<>'S') AND (INDETRA IS NULL)");
}

void TFM_SEARTVCI::Uscita_campo(QWidget *w, bool)
{
    if (w != ED_ALQOLD && w != ED_ALQNEW)
        return;
    auto *e = static_cast<ui::CodeEdit *>(w);
    if (e->text().trimmed().isEmpty())
        return;
    Codice_cercato c{.codice = e->text(), .filtro_xbase = Filtro_iva_vendite(), .filtro_sql = Filtro_iva_vendite_sql()};
    if (Cerca_codice_iva(c) <= 0)
        BTR_ALQClick(w == ED_ALQOLD ? 1 : 2);
}

void TFM_SEARTVCI::BTR_ALQClick(int tag)
{
    ui::CodeEdit *e = tag == 1 ? ED_ALQOLD : ED_ALQNEW;
    Codice_cercato c{.codice = e->text(),
                     .lista = true,
                     .filtro_xbase = Filtro_iva_vendite(),
                     .filtro_sql = Filtro_iva_vendite_sql()};
    e->setText(Cerca_codice_iva(c) > 0 ? c.codice_trovato : QString());
    e->setFocus();
}

void TFM_SEARTVCI::Lavoro(int)
{
    const QString vecchio = ED_ALQOLD->text().trimmed(), nuovo = ED_ALQNEW->text().trimmed();
    if (nuovo.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il nuovo codice IVA"));
        Ferma_senza_azzeramento();
        ED_ALQNEW->setFocus();
        return;
    }
    if (nuovo == vecchio) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codici IVA uguali ???"));
        Ferma_senza_azzeramento();
        ED_ALQOLD->setFocus();
        return;
    }
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nVariazione Codice IVA.\n\nCodice IVA da sostituire : ") +
                      ED_ALQOLD->text() + QStringLiteral("\nNuovo Codice IVA : ") + ED_ALQNEW->text() +
                      QStringLiteral("\n\nConfermi ?"),
                  QStringLiteral(" Articoli "))) {
        Ferma_senza_azzeramento();
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Verifica Lock Tabelle in corso. Attendere ..."));
    if (!Ok_Lock(true)) {
        Azzera_variabili();
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Elaborazione dati in corso. Attendere ..."));
    std::vector<uint32_t> record;
    QString errore, istruzione;
    // The old code bound as a value; an empty one takes the articles without a code.
    const bool ok = Record_selezionati(
        record, errore,
        [&vecchio](Condizioni_sql &c) { c.Intervallo_testi_chiuso(QStringLiteral("A.ALIQUOTA"), vecchio, vecchio); },
        false, &istruzione);
    if (!ok) {
        Ok_Lock(false);
        Mostra_messaggio(Messaggio_sql(Errore_sql::Apertura, errore, istruzione));
        Azzera_variabili();
        return;
    }
    Esito_sostituzione_iva e;
    if (!record.empty()) {
        std::vector<Record_iva> da_scrivere;
        for (uint32_t r : record)
            da_scrivere.push_back({&Tabella_pannello(), r});
        e = Sostituisci_codice_iva(da_scrivere, vecchio, ED_ALQNEW->text(), Prezzi_iva::Nessuno, 0, Barra(),
                                   QStringLiteral(" Variazione codici IVA "),
                                   QStringLiteral(" Variazione dati in corso. Attendere ..."),
                                   QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
    }
    Ok_Lock(false);
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
    } else if (e.abbandonato) {
        if (e.modificati[0] > 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione parzialmente effettuata."));
    } else {
        Mostra_messaggio(!record.empty() ? QStringLiteral("ATTENZIONE ! Operazione terminata.")
                                         : QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    }
    Azzera_variabili();
}

} // namespace vorn
