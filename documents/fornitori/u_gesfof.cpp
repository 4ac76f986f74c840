#include "documents/fornitori/u_gesfof.h"

#include "documents/comune/doppio_clic.h"
#include "documents/comune/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/note_preventivi.h"
#include "lib/ordini/preventivi_fornitori.h"
#include "lib/ordini/stampa_ordini.h"
#include "lib/ordini/strumenti_fornitori.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace vorn {

TFM_GESFOF *FM_GESFOF = nullptr;

namespace {

const QStringList kStatiPreventivoFornitore{QStringLiteral("da confermare"), QStringLiteral("confermato"),
                                            QStringLiteral("sospeso")};
const QString Lettere_stato_fornitore = QStringLiteral("DCS");

} // namespace

TFM_GESFOF::TFM_GESFOF(QWidget *owner)
    : SupplierDocumentForm(owner, QStringLiteral("FM_GESFOF"), QStringLiteral(" Gestione Preventivi Fornitore")),
      m_pre(std::make_unique<Preventivo_fornitore>()), m_totali(std::make_unique<Totali_ordine>())
{
    Righe_da_tastiera = true;
    m_pre->stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
    resize(920, 698);
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_EMAIL"), QStringLiteral("TB_TOTALE"), QStringLiteral("TB_ATTIVASTAMPA"),
                     QStringLiteral("TB_ELIMINA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma il preventivo"));
    TB_TOTALE->setText(QStringLiteral(" F8 - Totali"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    Pulsante_email([this] { TB_CONFClick(true); }, true);
    TB_ATTIVASTAMPA = Aggiungi_pulsante(QStringLiteral(" Tipo stampa"), QStringLiteral("TB_ATTIVASTAMPA"));
    QObject::connect(TB_ATTIVASTAMPA, &QAbstractButton::clicked, this, [this] {
        if (TB_TASTI->isEnabled())
            TB_ATTIVASTAMPAClick();
    });

    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    Crea_testata(modulo, "ED_SIGLA");
    CB_STATO->addItems(kStatiPreventivoFornitore);
    {
        auto [g, fr] = Cornice_campi(modulo, TS_DATI, nullptr, "RIFERIMENTO ORDINE");
        AE_NUMORD = Riga_numero(fr, g, "AE_NUMORD", "numero");
        AE_NUMORD->setMaxLength(6);
        ME_DATORD = Riga_data(fr, g, "ME_DATORD", "data");
        ME_DATORD->setReadOnly(true);
    }
    Pulsante_modello(modulo);
    Crea_pannello_fornitore();

    Crea_dati_documento();
    auto [note, fn] = Pagina_interna("dxTE_CONT", " note aggiuntive");
    ED_NOTET1 = Riga_testo(fn, note, "ED_NOTET1", "in testa al documento", 100);
    ED_NOTET2 = Riga_testo(fn, note, "ED_NOTET2", "", 100);
    ED_NOTET3 = Riga_testo(fn, note, "ED_NOTET3", "", 100);
    ED_NOTEC1 = Riga_testo(fn, note, "ED_NOTEC1", "in coda al documento", 100);
    ED_NOTEC2 = Riga_testo(fn, note, "ED_NOTEC2", "", 100);
    ED_NOTEC3 = Riga_testo(fn, note, "ED_NOTEC3", "", 100);
    const Pulsanti_note pn = Crea_pulsanti_note({ED_NOTET1, ED_NOTET2, ED_NOTET3}, {ED_NOTEC1, ED_NOTEC2, ED_NOTEC3});
    BTR_CODTES = pn.testa;
    BTR_CODTESSAL = pn.salva_testa;
    BTR_CODPIE = pn.coda;
    BTR_CODPIESAL = pn.salva_coda;
    Crea_uscite();
    Email.Titolo(QStringLiteral("per l'invio del Preventivo"));
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);

    Crea_righe([this] { Crea_colonne(); }, QStringLiteral("DBG_OFF"));
    Crea_pannello_riga();
    Crea_menu_righe();
    PN_D_STATO->installEventFilter(new Doppio_clic(PN_D_STATO, [this] { PN_D_STATODblClick(); }));
    QObject::connect(PC_DOCUMENTO, &QTabWidget::currentChanged, this, [this] {
        QWidget *pagina = PC_DOCUMENTO->currentWidget();
        if (pagina == TS_DATI || pagina == TS_CORPO)
            Pulsanti_pagina(pagina);
    });
}

void TFM_GESFOF::Mostra_pulsanti_dati()
{
    // A confirmed quote is neither saved nor deleted here: without TB_CONF
    // its save and mail does nothing.
    const bool modificabile = !Confermato();
    TB_ATTIVASTAMPA->setVisible(true);
    TB_CONF->setVisible(modificabile);
    TB_EMAIL->setVisible(true);
    TB_ELIMINA->setVisible(Caricato && modificabile);
}

std::vector<QWidget *> TFM_GESFOF::Pulsanti_propri() const
{
    return {TB_ATTIVASTAMPA};
}

void TFM_GESFOF::PN_D_STATODblClick()
{
    if (!Caricato)
        return;
    if (!Password_operazione())
        return;
    const uint32_t record = Record_preventivo();
    if (record == 0 || Cambia_stato_preventivo_fornitore(m_pre->Tabella_di(QStringLiteral("OFFFOR")), record).isEmpty())
        return;
    // The quote shown again in its new state.
    Carica_dati();
}

TFM_GESFOF::~TFM_GESFOF()
{
    Chiudi_istanza(FM_GESFOF);
}

Preventivo_fornitore &TFM_GESFOF::Preventivo()
{
    return *m_pre;
}

Documento_fornitore &TFM_GESFOF::Documento() const
{
    return *m_pre;
}

SupplierDocumentForm::Regole_fornitore TFM_GESFOF::Regole() const
{
    return {.ordine = false, .documento = QStringLiteral("Preventivo")};
}

bool TFM_GESFOF::Confermato() const
{
    return Caricato && m_pre->Confermato();
}

bool TFM_GESFOF::Apri_tabelle()
{
    return Apri_documento(DBG_ORD, *m_pre);
}

void TFM_GESFOF::Leggi_opzioni()
{
    // "Y" is the letter of supplier quotes.
    IniFile ini;
    Leggi_file_opzioni(u'Y', "M_GESFOF.ini", "Preventivi_Fornitori.ini", ini);
    const QString attiva = QStringLiteral("ATTIVA");
    // Any other number than 2, 3 or 4 (0, 1) prints nothing after a save.
    m_tipo_stampa_opzione = ini.readInteger(attiva, QStringLiteral("TIPOSTAMPA"), 2);
    Tipo_stampa = m_tipo_stampa_opzione;
    m_genera_pdf = ini.readInteger(attiva, QStringLiteral("GENERAPDF")) == 1;
    m_note_articolo = ini.readString(attiva, QStringLiteral("NOTEART")).trimmed();
}

void TFM_GESFOF::Azzera_variabili(bool completo)
{
    DBG_ORD->attachTable(nullptr);
    m_pre->Nuovo();
    m_pre->correnti = {};
    if (completo) {
        Pulisci_campi(ME_DATA, false, true);
        Email.Azzera();
    }
    Azzera_fornitore();
    Leggi_impostazioni();
    CB_STATO->setCurrentIndex(0);
    PN_D_STATO->setText(QStringLiteral("* ") + kStatiPreventivoFornitore[0] + QStringLiteral(" *"));
    Blocca_fornitore(false);
    Azzera_allegati();
    Testo_documento =
        QStringLiteral(" Inserimento. N° Preventivo disponibile : ") + QString::number(m_pre->numero_proposto);
    Stato_nuovo(DBG_ORD, m_pre->Buffer(), Testo_documento);
    *m_totali = {};
    TB_ATTIVASTAMPA->setVisible(true);
    TB_TOTALE->setVisible(true);
    TB_PULIZIA->setVisible(true);
    Aggiorna_totali();
    if (completo)
        ED_SIGLA->setFocus();
}

void TFM_GESFOF::Blocca_fornitore(bool bloccato)
{
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{AE_MMCC, AE_SSSS, ED_FORNITORE, AE_PAGAMENTO})
        e->setReadOnly(bloccato);
    BTR_FORNITORE->setEnabled(!bloccato);
    BTR_MODFOR->setEnabled(!bloccato);
    BTR_PAGAMENTO->setVisible(!bloccato);
}

void TFM_GESFOF::Leggi_testata()
{
    Testata_preventivo_fornitore &t = m_pre->testata;
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
    }
    t.sigla = ED_SIGLA->text().trimmed().toUpper();
    // The stored state stays; a new quote is "da confermare".
    if (!Caricato)
        t.stato = QStringLiteral("D");
    t.mmcc = Fornitore_pronto() ? fornitore.mmcc : 0;
    t.ssss = Fornitore_pronto() ? fornitore.ssss : 0;
    t.pagamento = int(AE_PAGAMENTO->value()) == pagamento ? pagamento : 0;
    t.scontopag = AE_SCONTOPAG->value();
    t.note = ED_NOTE->text().trimmed();
    t.nsrif = ED_NSRIF->text().trimmed();
    t.vsrif = ED_VSRIF->text().trimmed();
    t.esenzione = ED_ESENZIONE->text().trimmed().toUpper();
    t.commessa = commessa;
    t.numord = int(AE_NUMORD->value());
    t.datord = ME_DATORD->date();
    t.notet = {ED_NOTET1->text(), ED_NOTET2->text(), ED_NOTET3->text()};
    t.notec = {ED_NOTEC1->text(), ED_NOTEC2->text(), ED_NOTEC3->text()};
}

void TFM_GESFOF::Mostra_testata()
{
    const Testata_preventivo_fornitore &t = m_pre->testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    ED_SIGLA->setText(t.sigla);
    // A stored state outside "DCS" selects none.
    const qsizetype i = t.stato.size() == 1 ? Lettere_stato_fornitore.indexOf(t.stato) : -1;
    CB_STATO->setCurrentIndex(int(i));
    PN_D_STATO->setText(QStringLiteral("* ") + CB_STATO->currentText() + QStringLiteral(" *"));
    if (t.commessa > 0)
        AE_COMMESSA->setValue(t.commessa);
    else
        AE_COMMESSA->clear();
    commessa = t.commessa;
    if (t.numord > 0)
        AE_NUMORD->setValue(t.numord);
    else
        AE_NUMORD->clear();
    ME_DATORD->setDate(t.datord);
    if (t.scontopag != 0)
        AE_SCONTOPAG->setValue(t.scontopag);
    else
        AE_SCONTOPAG->clear();
    ED_NOTE->setText(t.note);
    ED_NSRIF->setText(t.nsrif);
    ED_VSRIF->setText(t.vsrif);
    ED_ESENZIONE->setText(t.esenzione);
    Mostra_esenzione();
    QLineEdit *testa[] = {ED_NOTET1, ED_NOTET2, ED_NOTET3}, *coda[] = {ED_NOTEC1, ED_NOTEC2, ED_NOTEC3};
    for (size_t k = 0; k < 3; ++k) {
        testa[k]->setText(t.notet[k]);
        coda[k]->setText(t.notec[k]);
    }
}

bool TFM_GESFOF::Carica_dati()
{
    const int numero = int(AE_NUMERO->value());
    const QDate data = ME_DATA->date();
    Tabella &o = m_pre->Tabella_di(QStringLiteral("OFFFOR"));
    o.Refresh();
    o.SetOrder(1);
    // A number and date of no quote load nothing and say nothing.
    if (numero <= 0 || !data.isValid() || !o.Seek(Chiave_numero_data(numero, data)))
        return false;
    const uint32_t record = o.RecNo();
    const Clessidra clessidra;
    Avvia_caricamento();
    if (!m_pre->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    Preventivo_fornitore &p = *m_pre;
    Caricato = true;
    Mostra_testata();
    // Supplier, payment, job as the order form shows them (same messages).
    Tabella &f = p.Tabella_di(QStringLiteral("FORNITOR"));
    f.Refresh();
    f.SetOrder(1);
    if (f.Seek(Numero_con_spazi(p.testata.mmcc, 4) + Numero_con_spazi(p.testata.ssss, 4))) {
        dati_fornitore(f.RecNo(), false);
    } else {
        AE_MMCC->setValue(p.testata.mmcc);
        AE_SSSS->setValue(p.testata.ssss);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Fornitore inesistente"));
    }
    Mostra_pagamento(p.testata.pagamento);
    if (p.testata.pagamento != 0 && pagamento == 0) {
        AE_PAGAMENTO->setValue(p.testata.pagamento);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    }
    // The quote's own payment discount, not the terms'.
    if (p.testata.scontopag != 0)
        AE_SCONTOPAG->setValue(p.testata.scontopag);
    else
        AE_SCONTOPAG->clear();
    if (p.testata.commessa != 0) {
        Prendi_commessa(p.testata.commessa);
        if (commessa == 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Commessa inesistente"));
    }
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    BTR_NUMERO->setVisible(false);
    BTR_NEWFOR->setEnabled(false);
    Blocca_fornitore(p.testata.stato == u"C" || p.testata.stato == u"S");
    const bool modificabile = !Confermato();
    TB_ELIMINA->setVisible(modificabile);
    TB_CONF->setVisible(modificabile);
    TB_CONF->setEnabled(modificabile);
    DBG_ORD->attachTable(&p.Buffer());
    p.correnti = {};
    Tabella &b = p.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        p.Importo_dettaglio('+');
    }
    Testo_documento = QStringLiteral(" Modifica Preventivo n° ") + QString::number(p.testata.numero) +
                      QStringLiteral(" del ") + Data_testo(p.testata.data);
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    Aggiorna_totali();
    Mostra_allegati();
    TB_TASTI->setEnabled(true);
    ED_SIGLA->setFocus();
    return true;
}

void TFM_GESFOF::BTR_NUMEROClick()
{
    if (Caricato || !m_pre->Aperto())
        return;
    Tabella &o = m_pre->Tabella_di(QStringLiteral("OFFFOR"));
    Tabella &f = m_pre->Tabella_di(QStringLiteral("FORNITOR"));
    int r = 0;
    try {
        r = Apri_lista_preventivi_fornitori(o, &f, 1, true, {}, {});
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (r > 0) {
        o.Go(uint32_t(r));
        AE_NUMERO->setValue(o.GetLong("NUMERO"));
        ME_DATA->setDate(o.GetDate("DATA"));
        Carica_dati();
    }
    ED_SIGLA->setFocus();
}

void TFM_GESFOF::TB_ATTIVASTAMPAClick()
{
    Tipo_stampa = Messaggio_pulsanti(QStringLiteral("Selezionare il tipo di lista"), QStringLiteral("Preventivo"),
                                     {QStringLiteral("Nessuna"), QStringLiteral("Senza Valorizzazione"),
                                      QStringLiteral("Con Valorizzazione"), QStringLiteral("Entrambe")},
                                     Tipo_stampa);
}

void TFM_GESFOF::Uscita_campo(QWidget *w)
{
    if ((w == AE_NUMERO || w == ME_DATA) && !Caricato) {
        Carica_dati();
        return;
    }
    Uscita_testata(w);
}

bool TFM_GESFOF::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool griglia = DBG_ORD == w || DBG_ORD->isAncestorOf(w);
    if (!griglia && e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // The header's own jumps; the others follow the tab order.
        const auto salta = [&](QWidget *da, QWidget *a, const char *pagina) { return Salta_campo(w, da, a, pagina); };
        if (salta(ED_SIGLA, AE_MMCC, nullptr) || salta(AE_COMMESSA, AE_MMCC, nullptr) ||
            salta(ME_DATORD, AE_MMCC, nullptr) || salta(ED_VSRIF, AE_PAGAMENTO, nullptr) ||
            salta(ED_NOTEC3, AE_PAGAMENTO, "dxTE_DATI") || salta(Email.ED_CORATT, Email.ED_EMAIL[0], nullptr))
            return true;
        if (w == ED_FORNITORE) {
            Salta_uscita = false;
            Uscita_gestita = false;
            exitEdit(w);
            if (Fornitore_pronto()) {
                dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
                AE_PAGAMENTO->setFocus();
            }
            return true;
        }
    }
    return DocumentForm::inputKeyDown(w, e);
}

void TFM_GESFOF::Calcola_totali()
{
    Totali_fornitore(*m_totali, true, nullptr);
    m_pre->totali = {m_totali->timp, m_totali->tiva};
}

void TFM_GESFOF::Totale_documento()
{
    Riepilogo_totali();
}

void TFM_GESFOF::TB_CONFClick(bool email)
{
    if (!TB_CONF->isEnabled() || !TB_CONF->isVisible() || Confermato())
        return;
    Preventivo_fornitore &p = *m_pre;
    if (!Vai_al_corpo(false))
        return;
    Leggi_testata();
    Abilita_pulsanti(false);
    // Checks and writes under the hourglass; the print and the mail after.
    std::optional<Clessidra> clessidra(std::in_place);
    bool invia = false, invia_pec = false;
    if (!Avvia_verifica(email, QStringLiteral(" Verifica Preventivo in corso ..."), invia, invia_pec,
                        [this] { return Controlli_testata_salva(); }))
        return;
    Calcola_totali();
    const bool nuovo = !Caricato;
    bool salvato = false;
    try {
        salvato = p.Salva();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (!salvato) {
        Salvataggio_fallito();
        return;
    }
    Registrato(QStringLiteral("Preventivo"), p.Numero_salvato(), p.testata.data);
    clessidra.reset();
    if (!Riapri_archivi())
        return;
    Uscite_salvataggio(nuovo, email, invia, invia_pec);
    Azzera_variabili(true);
}

void TFM_GESFOF::Elimina()
{
    Preventivo_fornitore &p = *m_pre;
    if (!Caricato || !TB_ELIMINA->isVisible() || Confermato())
        return;
    Vai_al_corpo(false);
    Elimina_documento(QStringLiteral("Preventivo"), QStringLiteral("ED_SIGLA"), [&p] {
        try {
            return p.Elimina();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        return false;
    });
}

int TFM_GESFOF::Numero_documento() const
{
    return m_pre->testata.numero;
}

QDate TFM_GESFOF::Data_documento() const
{
    return m_pre->testata.data;
}

LineDocumentForm::Archivio_copie TFM_GESFOF::Archivio() const
{
    return {QStringLiteral("PREVENTIVI_FORNITORI"), QStringLiteral("preventivo_fornitore"), QStringLiteral("Q"),
            QStringLiteral("MAILPREVENTIVIFOR"), QStringLiteral("PREVENTIVO FORNITORE EMAIL")};
}

uint32_t TFM_GESFOF::Record_preventivo()
{
    Tabella &o = m_pre->Tabella_di(QStringLiteral("OFFFOR"));
    o.Refresh();
    o.SetOrder(1);
    const int numero = Numero_documento();
    return numero > 0 && o.Seek(Chiave_numero_data(numero, Data_documento())) ? o.RecNo() : 0;
}

QString TFM_GESFOF::Stampa_documento(int tipo, bool nuovo, bool email)
{
    const Modello_cliente m = Modello_fornitore(tipo == 3 ? "MOD_OFF1" : "MOD_OFS1", QStringLiteral("OFFFOR"),
                                                QStringLiteral("Si vuole ristampare il preventivo ?"));
    return Stampa_fornitore(m, Record_preventivo(), *m_totali, m_pre->testata.commessa, nuovo, email, m_genera_pdf);
}

void TFM_GESFOF::Image3DblClick()
{
    const bool senza = Chiedi_conferma(QStringLiteral("Si vuole modificare il modello senza valorizzazione ?"),
                                       QStringLiteral(" Stampa Preventivo "), 292) == Si;
    Disegna_modello_documento(Dati_stampa(Record_preventivo()),
                              Modello_fornitore(senza ? "MOD_OFS1" : "MOD_OFF1", QStringLiteral("OFFFOR"),
                                                QStringLiteral("Si vuole ristampare il preventivo ?")));
}

void TFM_GESFOF::Stampa(bool nuovo, bool email)
{
    // Without prices first: with both, the PDF kept and mailed is the one
    // with prices.
    Pdf_generato.clear();
    if (Tipo_stampa == 2 || Tipo_stampa == 4)
        Pdf_generato = Stampa_documento(2, nuovo, email);
    if (Tipo_stampa == 3 || Tipo_stampa == 4)
        Pdf_generato = Stampa_documento(3, nuovo, email);
}

} // namespace vorn
