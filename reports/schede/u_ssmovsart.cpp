/*
 * Builds the filter page for the article movement sheets on top of the Scheda_movimenti frame,
 * adding an article panel, a delivery destination and a lot number. The constructor lays out the
 * rows and the keyboard order, and leaving a field goes through Uscita_campo, which keeps the
 * destination tied to the customer account. When the sheet runs, Selezione copies the page into
 * the request, while the two Selezioni_stampa methods turn the same fields into text for the
 * print. Preimposta fills the page from values handed in by a caller and starts the run itself.
 */
#include "reports/schede/u_ssmovsart.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QLabel>

#include <vector>

namespace vorn {

// Null until formShow runs: the constructor does not set it.
TFM_SSMOVSART *FM_SSMOVSART = nullptr;

TFM_SSMOVSART::TFM_SSMOVSART(QWidget *owner)
    : Scheda_movimenti(owner,
                       {.nome = QStringLiteral("FM_SSMOVSART"),
                        .titolo = QStringLiteral(" Movimenti - Schede Articoli"),
                        .esegui = QStringLiteral(" F10 - Visualizza"),
                        .una_pagina = true},
                       {.sigla = QStringLiteral("ART"),
                        .causali = QStringLiteral("_CAUXMAX"),
                        .titolo_scheda = QStringLiteral(" Schede Articoli "),
                        .modello = QStringLiteral("Movimenti - Schede Articoli"),
                        .titolo_excel = QStringLiteral("Schede Articoli"),
                        .banda_articolo = QStringLiteral("SCHEDA ARTICOLO"),
                        .controlla_anno_lavoro = true})
{
    Riga(QStringLiteral("ANNO"), {CBX_ANNO});
    Riga(QStringLiteral("Anni precedenti"), {CB_ANNIPRE});
    // The panel places its own rows through the callback, so they land on this page between the
    // previous years row and the date fields made below.
    m_articoli = std::make_unique<Selezione_articoli>(
        dxTS_DATI, Articoli_anno(), Fornitori_anno(),
        Selezione_articoli::Impostazioni{.ordini = 3,
                                         .fornitori_per_nome = true,
                                         .altre_chiavi = true,
                                         .titolo_ordine = QStringLiteral("Ordinamento")},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    // The designer's icons beside the order and beside the processing date.
    Accanto(m_articoli->CB_TIPOORD, Image4);
    // ME_DATAELAB can be null, so each direct use of it is guarded. Image2 borrows the tooltip of
    // Image4 and its click goes to the same handler.
    if (ME_DATAELAB) {
        Image2 = Pulsante_modello(dxTS_DATI, "Image2", Image4->toolTip());
        QObject::connect(Image2, &QToolButton::clicked, this, [this] { Image4DblClick(); });
        Accanto(ME_DATAELAB, Image2);
    }
    Campi_date_numeri();
    Campi_cliente(&Clienti_anno());
    Liste_conti_per_nome(true);
    ED_CONS_INDIR = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_CONS_INDIR"), 60);
    // The minimum width is forty times a capital W in the edit's own font, so it follows the font
    // size.
    ED_CONS_INDIR->setMinimumWidth(ED_CONS_INDIR->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('W'))));
    BTR_DESTI = Pulsante_ricerca("BTR_DESTI", QStringLiteral("Ricerca il destinatario"), [this] { BTR_DESTIClick(); });
    Riga(QStringLiteral("Destinazione"), {ED_CONS_INDIR, BTR_DESTI});
    Campi_fornitore(&Fornitori_anno());
    Campo_persona();
    Campi_documento();
    ED_NLOTTO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_NLOTTO"), 10);
    Riga(QStringLiteral("N° lotto"), {ED_NLOTTO});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    Riga(QString(), {Causali()->DBG_CAU});
    // The frame's controls were made before the member's: the tab order
    // follows the page.
    if (ME_DATAELAB)
        QWidget::setTabOrder(ME_DATAELAB, CBX_ANNO);
    // Each setTabOrder call only links its second widget after its first, so the chain has to be
    // declared from the top of the page downwards.
    QWidget::setTabOrder(CBX_ANNO, CB_ANNIPRE);
    QWidget::setTabOrder(CB_ANNIPRE, m_articoli->CB_TIPOORD);
    QWidget::setTabOrder(ED_NLOTTO, CB_TIPOLISTA);
    QWidget::setTabOrder(CB_TIPOLISTA, Causali()->DBG_CAU);
    // The Enter walk runs down the page's two columns of filters.
    auto filtro = [this](const char *nome) { return m_articoli->Filtro(QString::fromLatin1(nome)); };
    // Built after all the rows because it copies the pointers as they stand now: a control created
    // later would enter the list as null. The first entry is null when there is no ME_DATAELAB.
    const std::vector<QWidget *> giro{ME_DATAELAB,
                                      CBX_ANNO,
                                      CB_ANNIPRE,
                                      m_articoli->CB_TIPOORD,
                                      m_articoli->ED_CODICEINI,
                                      m_articoli->ED_CODICEFIN,
                                      filtro("ED_CATEGORIA"),
                                      filtro("ED_STATUS"),
                                      filtro("ED_STATUSB"),
                                      filtro("ED_STATUSD"),
                                      m_articoli->AE_MMCC,
                                      m_articoli->AE_SSSS,
                                      filtro("ED_TIPO_PROD"),
                                      filtro("ED_STATUSA"),
                                      filtro("ED_STATUSC"),
                                      filtro("ED_GRUPPO"),
                                      ME_DATAINI,
                                      ME_DATAFIN,
                                      AE_NUMEROINI,
                                      AE_NUMEROFIN,
                                      AE_MMCC,
                                      AE_SSSS,
                                      ED_CONS_INDIR,
                                      AE_MMCC_FOR,
                                      AE_SSSS_FOR,
                                      AE_CODPER,
                                      AE_DOCUMENTO,
                                      CB_DEPOSITO,
                                      AE_COMMESSA,
                                      ED_NLOTTO,
                                      CB_TIPOLISTA,
                                      Causali()->DBG_CAU};
    Giro_invio(giro);
    Ultimo_campo_da(CB_TIPOLISTA);
    // The signal also fires when code changes the index, but not when the same index is set again.
    // That is why Dopo_scelta_anno calls Imposta_ordine itself after its reset.
    QObject::connect(m_articoli->CB_TIPOORD, &QComboBox::currentIndexChanged, this,
                     [this] { Imposta_ordine(m_articoli->Ordine().ordine); });
    resize(1000, 700);
}

TFM_SSMOVSART::~TFM_SSMOVSART()
{
    // Another instance may have been shown since and taken the pointer over, so it is cleared only
    // when it still refers to this one.
    if (FM_SSMOVSART == this)
        FM_SSMOVSART = nullptr;
}

bool TFM_SSMOVSART::formShow()
{
    // Set before Apertura, so it already points here while the opening runs, and it stays set when
    // the opening fails.
    FM_SSMOVSART = this;
    if (!Apertura())
        return false;
    Azzera_variabili();
    return true;
}

void TFM_SSMOVSART::Azzera_variabili()
{
    Scheda_movimenti::Azzera_variabili();
    // Goes after the base reset, and also forgets the remembered account, so the next customer
    // resolved counts as a new one.
    Destinazione_attiva(false);
}

void TFM_SSMOVSART::Dopo_scelta_anno()
{
    m_articoli->Azzera();
    Imposta_ordine(m_articoli->Ordine().ordine);
}

void TFM_SSMOVSART::Destinazione_attiva(bool attiva)
{
    // Remembers the account the destination belongs to, with 0/0 for none. The text is cleared in
    // both cases, even when the field is being enabled, so a call for an unchanged customer would
    // lose what was typed; Uscita_campo compares accounts first to prevent that.
    m_conto_destinazione = attiva ? std::pair{Mmcc(), Ssss()} : std::pair{0, 0};
    ED_CONS_INDIR->clear();
    ED_CONS_INDIR->setEnabled(attiva);
    BTR_DESTI->setEnabled(attiva);
}

void TFM_SSMOVSART::Uscita_campo(QWidget *w, bool cambiato)
{
    // The article panel gets the first say, and a field it handles goes no further. Of the others,
    // the two customer fields update the destination and the rest go to Uscita_commessa.
    if (m_articoli->Uscita(w, cambiato)) {
        // A barcode typed as the start code stands for its article: the
        // range runs from the article's key, the edit shows it.
        if (w == m_articoli->ED_CODICEINI && cambiato && !m_articoli->Valori().da.isEmpty())
            m_articoli->ED_CODICEINI->setText(m_articoli->Valori().da);
        return;
    }
    if (w == AE_MMCC || w == AE_SSSS) {
        // The destination belongs to the customer resolved: it goes only
        // when another one (or none) stands.
        const bool attiva = !LB_D_CLIENTE->text().trimmed().isEmpty() && Mmcc() > 0 && Ssss() > 0;
        // With 10/25 remembered, leaving the field again on 10/25 keeps the destination, while
        // 10/26 clears it for the new customer. An account without a description counts as 0/0 and
        // disables the field.
        const std::pair<int, int> conto = attiva ? std::pair{Mmcc(), Ssss()} : std::pair{0, 0};
        if (conto != m_conto_destinazione || attiva != ED_CONS_INDIR->isEnabled())
            Destinazione_attiva(attiva);
    } else
        Uscita_commessa(w);
}

void TFM_SSMOVSART::BTR_DESTIClick()
{
    Destinazione_cercata d{.mmcc = Mmcc(),
                           .ssss = Ssss(),
                           .indirizzo = ED_CONS_INDIR->text(),
                           .lista = true,
                           .tabella = &Destinazioni_anno()};
    // The address is read from the same table object handed to the search, and only after a
    // positive result. Otherwise the typed text stays; focus returns to the edit either way.
    if (Cerca_destinazione(d) > 0)
        ED_CONS_INDIR->setText(Destinazioni_anno().GetTrimString("INDIR_CONS"));
    ED_CONS_INDIR->setFocus();
}

void TFM_SSMOVSART::Selezione(Richiesta_scheda &r) const
{
    r.selezione = m_articoli->Valori();
    Selezione_conto(r);
    // Lot and destination are trimmed and upper-cased here, so the request can differ in case from
    // the text on the page.
    r.persona = Stringa_in_intero(AE_CODPER->text());
    r.lotto = ED_NLOTTO->text().trimmed().toUpper();
    r.destinazione = ED_CONS_INDIR->text().trimmed().toUpper();
}

// The description label beside a filter edit of the article panel.
QString TFM_SSMOVSART::Descrizione_filtro(const char *campo) const
{
    // Drops the three-character prefix to reach the label: ED_GRUPPO becomes LB_D_GRUPPO. A
    // missing label yields an empty description.
    const auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + QString::fromLatin1(campo).mid(3));
    return l ? l->text().trimmed() : QString();
}

QString TFM_SSMOVSART::Selezioni_stampa_1() const
{
    const Valori_selezione_articoli v = m_articoli->Valori();
    // The two codes are printed even when empty; the other selections appear only when filled.
    QString t = QStringLiteral("Codice iniziale : ") + m_articoli->ED_CODICEINI->text().trimmed() +
                QStringLiteral(" Codice finale : ") + m_articoli->ED_CODICEFIN->text().trimmed() + QStringLiteral("  ");
    if (!v.gruppo.isEmpty())
        t += QStringLiteral("Gruppo : ") + v.gruppo + QLatin1Char('/') + Descrizione_filtro("ED_GRUPPO") +
             QStringLiteral("  ");
    // This is the supplier chosen in the article panel, not the account in AE_MMCC_FOR and
    // AE_SSSS_FOR.
    if (v.mmcc > 0 && v.ssss > 0)
        t += QStringLiteral("Fornitore Articolo : ") + m_articoli->LB_D_FORNITORE->text().trimmed() +
             QStringLiteral("  ");
    if (!AE_COMMESSA->text().trimmed().isEmpty())
        t += QStringLiteral("Commessa : ") + AE_COMMESSA->text().trimmed() + QLatin1Char('/') +
             LB_D_COMMESSA->text().trimmed() + QStringLiteral("  ");
    if (!AE_CODPER->text().trimmed().isEmpty())
        t += QStringLiteral("Personale : ") + AE_CODPER->text().trimmed() + QLatin1Char('/') +
             LB_D_PERSONA->text().trimmed();
    return t;
}

QString TFM_SSMOVSART::Selezioni_stampa_2() const
{
    QString t = Stampa_numeri();
    // Must stay alive through the loop below, since the table holds references to its strings
    // instead of copies.
    const Valori_selezione_articoli v = m_articoli->Valori();
    const struct
    {
        const char *titolo;
        const QString &codice;
        const char *campo;
    } filtri[] = {{"Categoria : ", v.categoria, "ED_CATEGORIA"},
                  {"Tipo Prodotto : ", v.tipo_prod, "ED_TIPO_PROD"},
                  {"St. : ", v.status, "ED_STATUS"},
                  {"St. A : ", v.statusa, "ED_STATUSA"},
                  {"St. B : ", v.statusb, "ED_STATUSB"},
                  {"St. C : ", v.statusc, "ED_STATUSC"},
                  {"St. D : ", v.statusd, "ED_STATUSD"}};
    // A category A1 described as Ricambi adds "Categoria : A1/Ricambi" and two spaces.
    for (const auto &f : filtri)
        if (!f.codice.isEmpty())
            t += QString::fromUtf8(f.titolo) + f.codice + QLatin1Char('/') + Descrizione_filtro(f.campo) +
                 QStringLiteral("  ");
    if (!ED_NLOTTO->text().trimmed().isEmpty())
        t += QStringLiteral("Lotto : ") + ED_NLOTTO->text().trimmed() + QStringLiteral("  ");
    return t + Stampa_conto();
}

void TFM_SSMOVSART::Preimposta(const QString &articolo, int mmcc, int ssss, int mmcc_for, int ssss_for, int deposito)
{
    // An account counts only with both parts positive. A warehouse alone is not enough, and the
    // page is then left untouched.
    if (articolo.trimmed().isEmpty() && (mmcc <= 0 || ssss <= 0) && (mmcc_for <= 0 || ssss_for <= 0))
        return;
    Azzera_variabili();
    if (!articolo.trimmed().isEmpty()) {
        m_articoli->ED_CODICEINI->setText(articolo.trimmed());
        // Setting the text does not run the leave-field handling, so it is called by hand, marked
        // as changed, to have the code resolved.
        Uscita_campo(m_articoli->ED_CODICEINI, true);
    }
    // The customer wins: with both accounts complete, the supplier is not entered. Both parts are
    // written before the exit, so the account is read whole.
    if (mmcc > 0 && ssss > 0) {
        AE_MMCC->setText(QString::number(mmcc));
        AE_SSSS->setText(QString::number(ssss));
        exitEdit(AE_SSSS);
    } else if (mmcc_for > 0 && ssss_for > 0) {
        AE_MMCC_FOR->setText(QString::number(mmcc_for));
        AE_SSSS_FOR->setText(QString::number(ssss_for));
        exitEdit(AE_SSSS_FOR);
    }
    // The warehouse number is used directly as the list index, so number 3 needs at least four
    // entries. Zero or a number beyond the list leaves the selection as the reset put it.
    if (deposito > 0 && Gestione_depositi() && deposito < CB_DEPOSITO->count())
        CB_DEPOSITO->setCurrentIndex(deposito);
    // One article found, or none given (the reset empties both), or the
    // account handed read back.
    const bool esegui = m_articoli->ED_CODICEINI->text() == m_articoli->ED_CODICEFIN->text() ||
                        (mmcc > 0 && ssss > 0 && Mmcc() == mmcc && Ssss() == ssss) ||
                        (mmcc_for > 0 && ssss_for > 0 && Stringa_in_intero(AE_MMCC_FOR->text()) == mmcc_for &&
                         Stringa_in_intero(AE_SSSS_FOR->text()) == ssss_for);
    // Stopping here keeps the values already entered on the page.
    if (!esegui)
        return;
    // Answers count from 1 and list entries from 0, so "1° e 2°" returns 3 and selects index 2.
    const int scelta = Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nRiporto anni precedenti"), QStringLiteral("Scheda Articoli"),
        {QStringLiteral("No"), QStringLiteral("1°"), QStringLiteral("1° e 2°"), QStringLiteral("Tutti")});
    // The box closed (0) leaves no entry selected.
    CB_ANNIPRE->setCurrentIndex(scelta >= 1 && scelta <= 4 ? scelta - 1 : -1);
    Esegui();
}

} // namespace vorn
