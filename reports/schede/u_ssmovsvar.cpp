/*
 * Builds the selection forms for miscellaneous articles and for commodity groups on top of
 * Scheda_voci, which does the listing and printing from the captions and descriptor each
 * constructor hands it. The constructors then add their rows of fields, mixing base helpers with a
 * few controls of their own. For a run, Selezione copies the fields into a Richiesta_scheda, while
 * the Periodo_stampa and Selezioni_stampa overrides turn the same fields into text, so a new
 * selection needs both. Each form publishes itself in its global pointer when shown and withdraws
 * it when destroyed.
 */
#include "reports/schede/u_ssmovsvar.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QSpinBox>

namespace vorn {

TFM_SSMOVSVAR *FM_SSMOVSVAR = nullptr;
TFM_SSMOVSGRU *FM_SSMOVSGRU = nullptr;

TFM_SSMOVSVAR::TFM_SSMOVSVAR(QWidget *owner)
    : Scheda_voci(owner,
                  {.nome = QStringLiteral("FM_SSMOVSVAR"),
                   .titolo = QStringLiteral(" Movimenti - Schede Articoli Vari"),
                   .esegui = QStringLiteral(" F10 - Visualizza"),
                   .una_pagina = true},
                  {.sigla = QStringLiteral("VAR"),
                   .causali = QStringLiteral("_CAUXVAX"),
                   .titolo_scheda = QStringLiteral(" Schede Vari "),
                   .modello = QStringLiteral("Movimenti - Schede Vari"),
                   .titolo_excel = QStringLiteral("Schede Articoli Vari"),
                   .banda_articolo = QStringLiteral("SCHEDA ARTICOLO VARIO"),
                   .descrittore = &Scheda_vari(),
                   .titolo_selezionati = QStringLiteral("Articoli Vari selezionati"),
                   .banda_riepilogo = QStringLiteral(" Schede Articoli Vari")})
{
    // CB_ANNIPRE comes from the base, so this form hides it and offers dxSE_ANNO alone in its row.
    CB_ANNIPRE->setVisible(false);
    Riga(QStringLiteral("ANNO"), {dxSE_ANNO});
    // The third order is by description too.
    Campi_intervallo(QStringLiteral("Articoli Vari"),
                     {QStringLiteral("per codice articolo"), QStringLiteral("per descrizione"),
                      QStringLiteral("per codice articolo fornitore")},
                     20, 90);
    // The item order matters: Azzera_variabili resets to index 0 ("no") and Selezione tests for
    // index 1 ("si"). The control must exist before Campi_comuni below, which receives the
    // pointer.
    CB_PUNTO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_PUNTO"));
    CB_PUNTO->addItems({QStringLiteral("no"), QStringLiteral("si")});
    Campi_comuni(CB_TIPOORD, QStringLiteral("Considera solo i codici punto"), CB_PUNTO);
}

TFM_SSMOVSVAR::~TFM_SSMOVSVAR()
{
    // If a second form has been shown since, the global points at that one and must survive this
    // destructor.
    if (FM_SSMOVSVAR == this)
        FM_SSMOVSVAR = nullptr;
}

bool TFM_SSMOVSVAR::formShow()
{
    FM_SSMOVSVAR = this;
    return Scheda_voci::formShow();
}

void TFM_SSMOVSVAR::Azzera_variabili()
{
    // The base resets its own fields first; CB_PUNTO is unknown to it and has to be reset here.
    Scheda_voci::Azzera_variabili();
    CB_PUNTO->setCurrentIndex(0);
}

void TFM_SSMOVSVAR::Selezione(Richiesta_scheda &r) const
{
    Selezione_comune(r);
    r.codici_punto = CB_PUNTO->currentIndex() == 1;
}

QString TFM_SSMOVSVAR::Periodo_stampa() const
{
    return Periodo_digitato();
}

QString TFM_SSMOVSVAR::Selezioni_stampa_1() const
{
    return QStringLiteral("Da codice : ") + ED_CODICEINI->text().trimmed() + QStringLiteral(" a codice : ") +
           ED_CODICEFIN->text().trimmed();
}

QString TFM_SSMOVSVAR::Selezioni_stampa_2() const
{
    // An empty status adds nothing to the heading. Otherwise status "A" described as "Attivo"
    // gives "St. : A/Attivo" and two blanks, which keep it apart from the text that may follow.
    if (ED_STATUS->text().trimmed().isEmpty())
        return {};
    return QStringLiteral("St. : ") + ED_STATUS->text() + QLatin1Char('/') + LB_D_STATUS->text() + QStringLiteral("  ");
}

QString TFM_SSMOVSVAR::Selezioni_stampa_3() const
{
    if (Stringa_in_intero(AE_COMMESSA->text()) <= 0)
        return {};
    return QStringLiteral("Commessa : ") + AE_COMMESSA->text() + QStringLiteral("    ");
}

QString TFM_SSMOVSVAR::Selezioni_stampa_4() const
{
    return Date_e_numeri_digitati();
}

TFM_SSMOVSGRU::TFM_SSMOVSGRU(QWidget *owner)
    : Scheda_voci(owner,
                  {.nome = QStringLiteral("FM_SSMOVSGRU"),
                   .titolo = QStringLiteral(" Movimenti - Schede Gruppi Merceologici"),
                   .esegui = QStringLiteral(" F10 - Visualizza"),
                   .una_pagina = true},
                  {.sigla = QStringLiteral("GRU"),
                   .causali = QStringLiteral("_CAUXGAX"),
                   .titolo_scheda = QStringLiteral(" Schede Gruppi "),
                   .modello = QStringLiteral("Movimenti - Schede Gruppi"),
                   .titolo_excel = QStringLiteral("Schede Gruppi"),
                   .banda_articolo = QStringLiteral("SCHEDA GRUPPO"),
                   .descrittore = &Scheda_gruppi(),
                   .titolo_selezionati = QStringLiteral("Gruppi selezionati"),
                   .banda_riepilogo = QStringLiteral(" Schede Articoli")})
{
    CB_ANNIPRE->setVisible(false);
    Riga(QStringLiteral("ANNO"), {dxSE_ANNO});
    Campi_intervallo(QStringLiteral("Gruppi"), {QStringLiteral("per codice"), QStringLiteral("per descrizione")}, 10,
                     30);
    AE_MMCC_ART = Numero("AE_MMCC_ART", 4);
    AE_SSSS_ART = Numero("AE_SSSS_ART", 4);
    LB_D_FORNITART = Descrizione("LB_D_FORNITART");
    BTR_FORNITART =
        Pulsante_ricerca("BTR_FORNITART", QStringLiteral("Ricerca il fornitore"), [this] { BTR_FORNITARTClick(); });
    Riga(QStringLiteral("Fornitore"), {AE_MMCC_ART, AE_SSSS_ART, BTR_FORNITART, LB_D_FORNITART});
    Campi_comuni(CB_TIPOORD);
    TB_SELART->setText(QStringLiteral(" Selezione gruppo"));
    // A lookup left without a choice empties its own edit only.
    Svuota_fine(false);
}

TFM_SSMOVSGRU::~TFM_SSMOVSGRU()
{
    if (FM_SSMOVSGRU == this)
        FM_SSMOVSGRU = nullptr;
}

bool TFM_SSMOVSGRU::formShow()
{
    FM_SSMOVSGRU = this;
    return Scheda_voci::formShow();
}

// Looks the typed pair up among the suppliers and shows the name. An incomplete or unknown pair
// leaves the label empty, and Uscita_campo relies on that emptiness as its sign that no supplier
// was found.
void TFM_SSMOVSGRU::Nome_fornitore()
{
    const int mmcc = Stringa_in_intero(AE_MMCC_ART->text()), ssss = Stringa_in_intero(AE_SSSS_ART->text());
    QString nome;
    if (mmcc > 0 && ssss > 0) {
        Conto_cercato c;
        c.fornitor = &Fornitori_anno();
        c.mmcc = mmcc;
        c.ssss = ssss;
        c.tipo = QStringLiteral("F");
        if (Trova_conto(c) > 0)
            nome = c.nome;
    }
    LB_D_FORNITART->setText(nome);
}

// The suppliers' list: the chosen pair, else both emptied.
void TFM_SSMOVSGRU::BTR_FORNITARTClick()
{
    Tabella &f = Fornitori_anno();
    const int r = Apri_lista_fornitori(f, QString(), Stringa_in_intero(AE_MMCC_ART->text()), 1,
                                       Stringa_in_intero(AE_SSSS_ART->text()));
    // A positive result is the row chosen in the list, so the table is moved there before its
    // codes are read.
    if (r > 0) {
        f.Go(uint32_t(r));
        AE_MMCC_ART->setText(QString::number(f.GetInteger("MMCC")));
        AE_SSSS_ART->setText(QString::number(f.GetInteger("SSSS")));
    } else {
        AE_MMCC_ART->clear();
        AE_SSSS_ART->clear();
    }
    // The label is refreshed for both outcomes: it shows the chosen supplier's name, or goes blank
    // with the emptied pair.
    Nome_fornitore();
    AE_SSSS_ART->setFocus();
}

void TFM_SSMOVSGRU::Uscita_campo(QWidget *w, bool cambiato)
{
    // The supplier pair is handled here entirely and never reaches the base. The list can open
    // only on leaving the second field, when the pair is complete: with 12 in the first and
    // nothing yet in the second, the label just stays blank.
    if (w == AE_MMCC_ART || w == AE_SSSS_ART) {
        Nome_fornitore();
        // A pair of no supplier opens the list.
        if (w == AE_SSSS_ART && Stringa_in_intero(AE_MMCC_ART->text()) > 0 &&
            Stringa_in_intero(AE_SSSS_ART->text()) > 0 && LB_D_FORNITART->text().isEmpty())
            BTR_FORNITARTClick();
        return;
    }
    Scheda_voci::Uscita_campo(w, cambiato);
}

void TFM_SSMOVSGRU::Selezione(Richiesta_scheda &r) const
{
    Selezione_comune(r);
    // The common selection is filled in first; the supplier pair is the part that only the group
    // form adds.
    r.mmcc_gruppo = Stringa_in_intero(AE_MMCC_ART->text());
    r.ssss_gruppo = Stringa_in_intero(AE_SSSS_ART->text());
}

QString TFM_SSMOVSGRU::Periodo_stampa() const
{
    return Periodo_digitato();
}

QString TFM_SSMOVSGRU::Selezioni_stampa_1() const
{
    return QStringLiteral("Da codice : ") + ED_CODICEINI->text().trimmed() + QStringLiteral(" a codice : ") +
           ED_CODICEFIN->text().trimmed();
}

QString TFM_SSMOVSGRU::Selezioni_stampa_2() const
{
    const QString status = ED_STATUS->text().trimmed();
    if (status.isEmpty())
        return {};
    return QStringLiteral("Status : ") + status + QLatin1Char('/') + LB_D_STATUS->text().trimmed() +
           QStringLiteral("  ");
}

QString TFM_SSMOVSGRU::Selezioni_stampa_3() const
{
    // The two parts are independent, so the line may hold the supplier, the job, both or nothing.
    // The supplier needs both halves of its code above zero, the same test Nome_fornitore uses
    // before it looks for a name.
    QString t;
    if (Stringa_in_intero(AE_MMCC_ART->text()) > 0 && Stringa_in_intero(AE_SSSS_ART->text()) > 0)
        t += QStringLiteral("Fornitore Gruppo : ") + LB_D_FORNITART->text() + QStringLiteral("  ");
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        t += QStringLiteral("Commessa : ") + AE_COMMESSA->text() + QStringLiteral("    ");
    return t;
}

QString TFM_SSMOVSGRU::Selezioni_stampa_4() const
{
    return Date_e_numeri_digitati();
}

} // namespace vorn
