/*
 * Fills the invoice from a workshop sheet, a coupon, a contract or a packaging text, and runs the
 * page of the used vehicle taken in trade. A source is chosen from a list or by typing its number,
 * which Uscita_campo resolves; the Carica_dati methods then need an accepted causal, apply the
 * customer and bring in the lines with the grid detached. The record and number of the source in
 * use are kept together, and a failure after the invoice has started to fill empties the form. A
 * coupon is locked while it is in use: the lock is let go before the save and taken again if the
 * save is refused. Permuta and Prima_del_salvataggio hand the collected data to the confirmation.
 */
#include "documents/vendite/gesfat_fonti.h"

#include "documents/comune/griglia_righe.h"
#include "documents/vendite/gesfat_cliente.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/base/telai.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/file_cassa.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "lib/registrazioni/base/permuta_fattura.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/registrazioni/scontrino_movimento.h"
#include "lib/vendite/riferimento_ricevuta.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vorn {

namespace {

// The same condition stands here in two dialects, one for xBase tables and one for SQL, and the
// two must change together. The xBase test with $ looks for the field inside "A ", so it accepts A
// or a blank; the SQL form spells the blank as NULL.
const QString Filtro_iva_acquisto = QStringLiteral(
    "UPPER(ACC4) $ \"A \" .AND. UPPER(VENTILA)<>\"N\" .AND. (!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. "
    "!EMPTY(CODICE) .AND. UPPER(ACC5)<>\"S\"");
const QString Sql_iva_acquisto = QStringLiteral(
    "(UPPER(ACC4)='A' OR (ACC4 IS NULL)) AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT NULL) AND ((ALIQUOTA IS NOT "
    "NULL) OR (ESENZIONE IS NOT NULL)) AND (UPPER(ACC5)<>'S')");
// Besides the letter V or a blank, resale codes must not be withholding lines ("RIT.") and must
// have INDETRA empty. Those two conditions are missing from the purchase filter.
const QString Filtro_iva_vendita =
    QStringLiteral("UPPER(ACC4)$ \"V \" .AND.UPPER(RIGA1)<>\"RIT.\" .AND.UPPER(VENTILA)<>\"N\" .AND. !EMPTY(CODICE) "
                   ".AND.(!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)");
const QString Sql_iva_vendita = QStringLiteral(
    "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT "
    "NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND (UPPER(ACC5)<>'S') AND (INDETRA IS NULL)");

// Zero becomes an empty text and other values lose their decimals: 0 gives "", 1200 gives "1200".
QString numero_o_vuoto(double v)
{
    return v != 0 ? QString::number(v, 'f', 0) : QString();
}

// Rewrites the field as well as returning the text, so the screen and the comparisons that follow
// use the same spelling.
QString maiuscolo(QLineEdit *e)
{
    const QString t = e->text().trimmed().toUpper();
    e->setText(t);
    return t;
}

// A price of zero is shown as an empty field, not as 0.
void imposta_prezzo(ui::AlignEdit *e, double v)
{
    if (v != 0)
        e->setValue(v);
    else
        e->clear();
}

} // namespace

Fonti_gesfat::Fonti_gesfat(TFM_GESFAT &form, QFormLayout *documento) : f(form)
{
    QWidget *pagina = f.TS_DATI;
    AE_N_LAVOFFIC = f.Riga_numero(documento, pagina, "AE_N_LAVOFFIC", "n° scheda");
    // The label made along with the row is kept because Causale changes its text. It can be null,
    // so its users test it first.
    PN_SCHEDA = qobject_cast<QLabel *>(documento->labelForField(AE_N_LAVOFFIC));
    if (PN_SCHEDA)
        PN_SCHEDA->setObjectName(QStringLiteral("PN_SCHEDA"));
    BTR_OFFICINA = f.Pulsante_ricerca(AE_N_LAVOFFIC, "BTR_OFFICINA", "Ricerca le schede officina o tagliandi",
                                      [this] { BTR_OFFICINAClick(); });
    AE_NCONTRA = f.Riga_numero(documento, pagina, "AE_NCONTRA", "N° Contratto");
    ME_DCONTRA = f.Riga_data(documento, pagina, "ME_DCONTRA", "Data Contratto");
    BTR_CONTRATTI =
        f.Pulsante_ricerca(AE_NCONTRA, "BTR_CONTRATTI", "Ricerca i Contratti", [this] { BTR_CONTRATTIClick(); });
    // The date comes from the contract and is not typed.
    ME_DCONTRA->setReadOnly(true);
    BTR_SC_NUMERO = f.Pulsante_ricerca(f.ED_SC_NUMERO, "BTR_SC_NUMERO", "Ricerca le Ricevute Fiscali del cliente",
                                       [this] { BTR_SC_NUMEROClick(); });
    Pagina_permuta();
}

Fonti_gesfat::~Fonti_gesfat() = default;

void Fonti_gesfat::Pagina_permuta()
{
    // A page of its own beside the header and the lines, shown only under a
    // causal that takes a trade-in; F9 goes on to the lines from it.
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("dxTS_PERMUTA"));
    auto *l = new QFormLayout(p);
    f.PC_DOCUMENTO->addPage(p, QStringLiteral("Permuta"));
    // Hidden until Apri_pagina_permuta shows it for a causal that takes a trade-in.
    f.PC_DOCUMENTO->setPageVisible(p, false);
    dxTS_PERMUTA = p;
    // The earlier handler is called first; without that call the page logic installed before this
    // one would stop running.
    auto cambio = f.PC_DOCUMENTO->onChanged;
    f.PC_DOCUMENTO->onChanged = [this, cambio](QWidget *pagina) {
        if (cambio)
            cambio(pagina);
        if (pagina != dxTS_PERMUTA)
            return;
        f.SB_INFO->setPanelText(0, f.Testo_stato);
        f.SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
        // The focus moves only on a visible form and when the field does not have it yet, so
        // filling the form while hidden leaves the focus alone.
        if (f.isVisible() && !ED_P_CODICE->hasFocus())
            ED_P_CODICE->setFocus();
    };
    auto *titolo = new QLabel(QStringLiteral("CARICO DATI PER LA PERMUTA"), p);
    l->addRow(titolo);
    ED_P_CODICE = f.Riga_testo(l, p, "ED_P_CODICE", "Mezzo", 20);
    BTR_CODICE = f.Pulsante_ricerca(ED_P_CODICE, "BTR_CODICE", "Ricerca i Mezzi Usati", [this] { BTR_CODICEClick(); });
    ED_P_DESC = f.Riga_testo(l, p, "ED_P_DESC", "Descrizione", 90);
    ED_P_TELAIO = f.Riga_testo(l, p, "ED_P_TELAIO", "Telaio", 20);
    // The list starts empty because the deposits are in an archive; Apri fills it once the tables
    // are open.
    CB_P_DEPOSITO = f.Riga_scelta(l, p, "CB_P_DEPOSITO", "Deposito", {});
    AE_P_COSTO = f.Riga_numero(l, p, "AE_P_COSTO", "Costo di acquisto", 2);
    AE_P_PREZZO = f.Riga_numero(l, p, "AE_P_PREZZO", "Prezzo di vendita Iva esclusa", 2);
    ED_P_CIVAACQ = f.Riga_testo(l, p, "ED_P_CIVAACQ", "Codice Iva di acquisto", 4);
    LB_D_IVAACQ = f.Riga_etichetta(l, p, "LB_D_IVAACQ");
    BTR_IVAACQ = f.Pulsante_ricerca(ED_P_CIVAACQ, "BTR_IVAACQ", "Ricerca il codice Iva",
                                    [this] { BTR_IVAACQMARClick(BTR_IVAACQ); });
    ED_P_MARCA = f.Riga_testo(l, p, "ED_P_MARCA", "Marca", 30);
    ED_P_MODELLO = f.Riga_testo(l, p, "ED_P_MODELLO", "Modello", 30);
    ED_P_COLORE = f.Riga_testo(l, p, "ED_P_COLORE", "Colore", 30);
    AE_P_CILIN = f.Riga_numero(l, p, "AE_P_CILIN", "Cilindrata");
    AE_P_ANNO = f.Riga_numero(l, p, "AE_P_ANNO", "Anno produzione");
    AE_P_KM = f.Riga_numero(l, p, "AE_P_KM", "Km");
    ED_P_TARGA = f.Riga_testo(l, p, "ED_P_TARGA", "Targa", 10);
    AE_P_PREZZOLOR = f.Riga_numero(l, p, "AE_P_PREZZOLOR", "Prezzo di vendita Ivato", 2);
    // The position is the value: 0 is "No" and 1 is "Si". The tests on currentIndex elsewhere
    // depend on this order.
    CB_CVEND = f.Riga_scelta(l, p, "CB_CVEND", "C/Vendita", {QStringLiteral("No"), QStringLiteral("Si")});
    ED_P_CIVAVEN = f.Riga_testo(l, p, "ED_P_CIVAVEN", "Codice Iva di vendita", 4);
    LB_D_IVAVEN = f.Riga_etichetta(l, p, "LB_D_IVAVEN");
    BTR_IVAVEN = f.Pulsante_ricerca(ED_P_CIVAVEN, "BTR_IVAVEN", "Ricerca il codice Iva",
                                    [this] { BTR_IVAACQMARClick(BTR_IVAVEN); });
    l->addRow(new QLabel(
        QStringLiteral("Dati per la Contabilizzazione della Fattura di Acquisto (Registro Margine Usati) "), p));
    ED_P_CIVAMAR = f.Riga_testo(l, p, "ED_P_CIVAMAR", "Iva per il Margine", 4);
    LB_D_IVAMAR = f.Riga_etichetta(l, p, "LB_D_IVAMAR");
    BTR_IVAMAR = f.Pulsante_ricerca(ED_P_CIVAMAR, "BTR_IVAMAR", "Ricerca il codice Iva",
                                    [this] { BTR_IVAACQMARClick(BTR_IVAMAR); });
    AE_P_NUMERO = f.Riga_numero(l, p, "AE_P_NUMERO", "N° Fattura");
    ME_P_DATA = f.Riga_data(l, p, "ME_P_DATA", "Data Fattura");
    // Qt emits activated for a choice made by the user, not for setCurrentIndex. Code that sets
    // the index itself therefore has to call AttivaFatturaAcquisto on its own.
    QObject::connect(CB_CVEND, &QComboBox::activated, CB_CVEND, [this](int) { CB_CVENDChange(); });
    // The code fields run their rule only when changed since they got the focus.
    QObject::connect(qApp, &QApplication::focusChanged, p, [this](QWidget *, QWidget *ora) {
        if (Campo_codice_permuta(ora))
            f.keys().clearChanged(ora);
    });
}

bool Fonti_gesfat::Campo_codice_permuta(const QWidget *w) const
{
    return w && (w == ED_P_CODICE || w == ED_P_TELAIO || w == ED_P_CIVAACQ || w == ED_P_CIVAVEN || w == ED_P_CIVAMAR);
}

// The deposit list is filled after the source tables are open; when they cannot be opened the page
// is left as it was.
bool Fonti_gesfat::Apri()
{
    if (!a.Apri())
        return false;
    f.Elenco_depositi(f.Documento().Tabella_di(QStringLiteral("TAB_DEP")), {CB_P_DEPOSITO});
    return true;
}

// The remembered coupon lock refers to a table that is now closed, so it is forgotten along with
// it.
void Fonti_gesfat::Chiudi()
{
    a.Chiudi();
    m_tagliando_bloccato = 0;
}

// Reads the packaging settings and the causal for the remainder of a contract.
// Genera_Fattura_Imballi and Resto_da_proporre both take a causal of 0 or less as not configured.
void Fonti_gesfat::Leggi_opzioni()
{
    const Opzioni_imballi o = Leggi_opzioni_imballi();
    Causale_imballi = o.causale_fattura;
    Mmcc_imballi = o.mmcc_fattura;
    Ssss_imballi = o.ssss_fattura;
    Commenti_imballi = o.commenti_fattura;
    Documento_fattura &m = f.Documento();
    Causale_resto =
        Causale_resto_contratto(m.Tabella_di(QStringLiteral("TAB_MAG")), m.Tabella_di(QStringLiteral("CAUSAMAG")));
}

// The purchase VAT code of the margin scheme, read from the first record of TAB_MAG at each call
// so that a changed setting counts at once. Much of the page depends on comparing the purchase
// code with this value.
QString Fonti_gesfat::Esecarusa() const
{
    Tabella &mag = f.Documento().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    return Campo_maiuscolo(mag, "ESECARUSA");
}

// The resale code that goes with Esecarusa: when the purchase is under the margin scheme, this
// code is proposed for the sale.
QString Fonti_gesfat::Esescausa() const
{
    Tabella &mag = f.Documento().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    return Campo_maiuscolo(mag, "ESESCAUSA");
}

// TAB_AUT is opened just for this reading, through local tables. An empty result covers both an
// archive that did not open and a code not configured, and AttivaFatturaAcquisto treats the two
// alike.
QString Fonti_gesfat::Permar() const
{
    Tabella aut(QStringLiteral("TAB_AUT"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&aut}, {}, catalogo, false))
        return {};
    aut.GoTop();
    return Campo_maiuscolo(aut, "AU_PERMAR");
}

// Returns the sources and the trade-in page to the state of a new invoice. The coupon is unlocked
// first, while m_tagliando_bloccato still tells that there is one; a forgotten unlock would keep
// other users out of it.
void Fonti_gesfat::Azzera()
{
    if (m_tagliando_bloccato && a.tagliand.IsOpen())
        a.tagliand.Unlock(0);
    m_tagliando_bloccato = 0;
    Tipo_scheda.clear();
    Num_scheda = Num_contratto = 0;
    Rec_scheda = Rec_contratto = 0;
    Contratto_passato = Resto_contratto_usato = false;
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_N_LAVOFFIC), static_cast<QLineEdit *>(AE_NCONTRA),
                         static_cast<QLineEdit *>(ME_DCONTRA)})
        e->clear();
    // The source fields stay disabled until Causale knows which sources the causal accepts.
    AE_N_LAVOFFIC->setEnabled(false);
    AE_NCONTRA->setEnabled(false);
    if (PN_SCHEDA)
        PN_SCHEDA->setText(QStringLiteral("n° scheda"));
    Svuota_mezzo();
    Permuta_caricata = {};
    Numero_usato = 0;
    // Svuota_mezzo does not touch the VAT codes, the cost and the purchase document, so they are
    // cleared separately.
    for (QLineEdit *e : {ED_P_CIVAACQ, ED_P_CIVAVEN, ED_P_CIVAMAR, static_cast<QLineEdit *>(AE_P_COSTO),
                         static_cast<QLineEdit *>(AE_P_NUMERO), static_cast<QLineEdit *>(ME_P_DATA)})
        e->clear();
    for (QLabel *l : {LB_D_IVAACQ, LB_D_IVAVEN, LB_D_IVAMAR})
        l->clear();
    Aliquota_acquisto_permuta = Aliquota_vendita_permuta = 0;
    CB_CVEND->setCurrentIndex(0);
    CB_P_DEPOSITO->setCurrentIndex(0);
    // Undoes Cliente_bloccato for the card. The two calls after it unlock the vehicle fields and
    // switch the purchase document off.
    f.ED_CFIDELITY->setEnabled(true);
    Permuta_modificabile(true);
    AttivaFatturaAcquisto(true);
    f.PC_DOCUMENTO->setPageVisible(dxTS_PERMUTA, false);
    f.PC_DOCUMENTO->setTabText(f.PC_DOCUMENTO->indexOf(dxTS_PERMUTA), QString());
}

void Fonti_gesfat::Apri_pagina_permuta()
{
    f.PC_DOCUMENTO->setPageVisible(dxTS_PERMUTA, true);
    f.PC_DOCUMENTO->setTabText(f.PC_DOCUMENTO->indexOf(dxTS_PERMUTA), QStringLiteral("Dati Permuta"));
}

// Clears the vehicle together with the remembered code, frame, prices and records, so that the
// next code typed is seen as new. VAT codes, cost, deposit and purchase document are kept, as they
// do not depend on the model chosen.
void Fonti_gesfat::Svuota_mezzo()
{
    for (QLineEdit *e :
         {ED_P_CODICE, ED_P_TELAIO, ED_P_DESC, ED_P_MARCA, ED_P_MODELLO, ED_P_COLORE, ED_P_TARGA,
          static_cast<QLineEdit *>(AE_P_ANNO), static_cast<QLineEdit *>(AE_P_CILIN), static_cast<QLineEdit *>(AE_P_KM),
          static_cast<QLineEdit *>(AE_P_PREZZO), static_cast<QLineEdit *>(AE_P_PREZZOLOR)})
        e->clear();
    Codice_permuta.clear();
    Telaio_permuta.clear();
    Prezzo_permuta = Prezzo_ivato_permuta = 0;
    Rec_mezzo_permuta = Rec_telaio_permuta = 0;
}

// A contract fixes the vehicle, its cost and its purchase code. Description, resale prices and
// deposit are not in the list and stay editable either way.
void Fonti_gesfat::Permuta_modificabile(bool si)
{
    for (QLineEdit *e : {ED_P_CODICE, ED_P_TELAIO, ED_P_MARCA, ED_P_MODELLO, ED_P_COLORE, ED_P_TARGA, ED_P_CIVAACQ,
                         static_cast<QLineEdit *>(AE_P_CILIN), static_cast<QLineEdit *>(AE_P_ANNO),
                         static_cast<QLineEdit *>(AE_P_KM), static_cast<QLineEdit *>(AE_P_COSTO)})
        e->setReadOnly(!si);
    CB_CVEND->setEnabled(si);
    BTR_CODICE->setVisible(si);
    BTR_IVAACQ->setVisible(si);
}

// Switches the data of the purchase document off (true) or on (false). The read-only state set
// here also carries information: Permuta reads it from AE_P_NUMERO to tell whether there is a
// purchase document.
void Fonti_gesfat::AttivaFatturaAcquisto(bool spento)
{
    if (spento) {
        ED_P_CIVAMAR->clear();
        LB_D_IVAMAR->clear();
        AE_P_NUMERO->clear();
        ME_P_DATA->clear();
    } else {
        LB_D_IVAMAR->clear();
        // Switching on proposes number 1 and the date of the invoice, replacing what was there. A
        // caller with stored values must put them back afterwards, as Carica_permuta does.
        AE_P_NUMERO->setText(QStringLiteral("1"));
        ME_P_DATA->setDate(f.ME_DATA->date());
        // The margin code as found in TAB_IVA: none when it is not there.
        const QString codice = Permar();
        ED_P_CIVAMAR->clear();
        Codice_cercato iva{.codice = codice, .tabella = &f.Documento().Tabella_di(QStringLiteral("TAB_IVA"))};
        if (!codice.isEmpty() && Cerca_codice_iva(iva) > 0) {
            ED_P_CIVAMAR->setText(iva.codice_trovato);
            LB_D_IVAMAR->setText(iva.descrizione);
        }
    }
    for (QLineEdit *e : {ED_P_CIVAMAR, static_cast<QLineEdit *>(AE_P_NUMERO), static_cast<QLineEdit *>(ME_P_DATA)})
        e->setReadOnly(spento);
    BTR_IVAMAR->setVisible(!spento);
}

void Fonti_gesfat::CB_CVENDChange()
{
    AttivaFatturaAcquisto(CB_CVEND->currentIndex() == 1);
}

// Adapts the page to the causal. With caricamento true, for a stored invoice, the sources stay
// disabled and no defaults are written, because the stored data follow.
void Fonti_gesfat::Causale(bool caricamento)
{
    const Dati_causale_fattura &k = f.Documento().causale;
    Tipo_scheda = k.tipo_scheda;
    if (PN_SCHEDA)
        PN_SCHEDA->setText(Tipo_scheda == u"S"   ? QStringLiteral("n° scheda officina")
                           : Tipo_scheda == u"T" ? QStringLiteral("n° tagliando")
                                                 : QStringLiteral("n° scheda"));
    // The sheet field opens only for a causal with a sheet type: S for workshop sheets, T for
    // coupons.
    AE_N_LAVOFFIC->setEnabled(!caricamento && !Tipo_scheda.isEmpty());
    BTR_OFFICINA->setEnabled(!caricamento && !Tipo_scheda.isEmpty());
    // Contracts sell vehicles on invoices.
    const bool contratti = !caricamento && k.tipo == u"F" && k.tipi_riga.contains(u'M');
    AE_NCONTRA->setEnabled(contratti);
    BTR_CONTRATTI->setEnabled(contratti);
    if (!k.permuta) {
        f.PC_DOCUMENTO->setPageVisible(dxTS_PERMUTA, false);
        return;
    }
    Apri_pagina_permuta();
    ED_P_CIVAVEN->setReadOnly(true);
    BTR_IVAVEN->setVisible(false);
    // The defaults below are for a new invoice; on a stored one they would stand in for the saved
    // trade-in.
    if (caricamento)
        return;
    ED_P_CIVAACQ->setText(Esecarusa());
    ED_P_CIVAVEN->setText(Esescausa());
    Aliquota_acquisto_permuta = Aliquota_vendita_permuta = 0;
    for (QLabel *l : {LB_D_IVAACQ, LB_D_IVAVEN, LB_D_IVAMAR})
        l->clear();
    Tabella &mag = f.Documento().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    // Index 1 is proposed only when several deposits are managed; otherwise the list stays where
    // it is.
    if (Campo_maiuscolo(mag, "DEPOSITI") == u"S")
        CB_P_DEPOSITO->setCurrentIndex(1);
    // The lookup rewrites the field with the code as found, so it has to come before the
    // comparison with Esecarusa that decides on the purchase document.
    Codice_iva(ED_P_CIVAACQ, LB_D_IVAACQ, false, Aliquota_acquisto_permuta);
    Codice_iva(ED_P_CIVAVEN, LB_D_IVAVEN, false, Aliquota_vendita_permuta);
    // The margin-register data of a margin purchase not on consignment.
    AttivaFatturaAcquisto(ED_P_CIVAACQ->text() != Esecarusa() || CB_CVEND->currentIndex() == 1);
}

// Silent lookup of a VAT code of the page (no filter): the code rewritten,
// its description shown, its rate given. False when not found.
bool Fonti_gesfat::Codice_iva(QLineEdit *campo, QLabel *etichetta, bool vendita, double &aliquota)
{
    // The description and the rate are cleared before the search. A code that is empty or not
    // found thus leaves no old description and a rate of 0, while the typed text stays in the
    // field.
    const QString codice = campo->text().trimmed().toUpper();
    etichetta->clear();
    aliquota = 0;
    if (codice.isEmpty())
        return false;
    Tabella &iva = f.Documento().Tabella_di(QStringLiteral("TAB_IVA"));
    const bool filtro = vendita;
    Codice_cercato cercato{.codice = codice,
                           .tabella = &iva,
                           .filtro_xbase = filtro ? Filtro_iva_vendita : QString(),
                           .filtro_sql = filtro ? Sql_iva_vendita : QString()};
    if (Cerca_codice_iva(cercato) <= 0)
        return false;
    campo->setText(cercato.codice_trovato);
    etichetta->setText(cercato.descrizione);
    // The search leaves the table on the record found, and the rate is read from there.
    aliquota = iva.GetDouble("ALIQUOTA");
    return true;
}

// Mode 2 is used when the net price leads and mode 1 when the gross price leads. The results are
// also remembered, and Uscita_campo compares the fields with them to tell a typed price from a
// computed one.
void Fonti_gesfat::CalcoloprezzoUSA(int modo)
{
    double netto = AE_P_PREZZO->value(), lordo = AE_P_PREZZOLOR->value();
    vorn::CalcoloprezzoUSA(modo, Aliquota_vendita_permuta, netto, lordo);
    Prezzo_permuta = netto;
    Prezzo_ivato_permuta = lordo;
    imposta_prezzo(AE_P_PREZZO, netto);
    imposta_prezzo(AE_P_PREZZOLOR, lordo);
}

// Derives the resale code from the purchase code just set. The margin code brings its own
// counterpart, a code with a rate is used for both, and a code without a rate leaves the resale
// code to the user. An empty purchase code empties the resale one.
void Fonti_gesfat::Iva_acquisto_cambiata(double aliquota)
{
    const QString codice = ED_P_CIVAACQ->text().trimmed().toUpper();
    AttivaFatturaAcquisto(codice != Esecarusa() || CB_CVEND->currentIndex() == 1);
    // The resale code starts locked, and only the last case below opens it.
    ED_P_CIVAVEN->setReadOnly(true);
    BTR_IVAVEN->setVisible(false);
    if (codice.isEmpty()) {
        ED_P_CIVAVEN->clear();
        LB_D_IVAVEN->clear();
        Aliquota_vendita_permuta = 0;
        // No purchase code is no margin-scheme purchase, also when no
        // margin code is configured (an empty ESECARUSA).
        AttivaFatturaAcquisto(true);
        return;
    }
    // After either this case or the next the resale rate may have changed, so the prices are
    // computed again from the net one.
    if (codice == Esecarusa()) {
        ED_P_CIVAVEN->setText(Esescausa());
        Codice_iva(ED_P_CIVAVEN, LB_D_IVAVEN, false, Aliquota_vendita_permuta);
        CalcoloprezzoUSA(2);
    } else if (aliquota > 0) {
        // With purchase code 10 at a rate of 10, the resale code, its description and its rate
        // become the same, with no second lookup.
        ED_P_CIVAVEN->setText(codice);
        LB_D_IVAVEN->setText(LB_D_IVAACQ->text());
        Aliquota_vendita_permuta = aliquota;
        CalcoloprezzoUSA(2);
    } else {
        // An exempt purchase outside the margin scheme gives no hint about the resale, so the
        // field and its search button are opened.
        ED_P_CIVAVEN->clear();
        LB_D_IVAVEN->clear();
        Aliquota_vendita_permuta = 0;
        ED_P_CIVAVEN->setReadOnly(false);
        BTR_IVAVEN->setVisible(true);
    }
}

// Runs the rule of a field being left. True means that the field was dealt with here, even when
// the value was refused; false means that it is not one of these fields.
bool Fonti_gesfat::Uscita_campo(QWidget *w)
{
    Documento_fattura &m = f.Documento();
    // The receipt reference has no rule of its own (the confirmation checks it).
    if (w == f.ED_SC_NUMERO || w == f.ME_SC_DATA)
        return true;
    if (w == AE_N_LAVOFFIC) {
        if (f.Caricato || Tipo_scheda.isEmpty())
            return true;
        const int numero = int(AE_N_LAVOFFIC->value());
        // The sheet already loaded is not loaded again, which would replace the lines. A number of
        // 0 does not stop here and leads to the list below.
        if (numero > 0 && numero == Num_scheda)
            return true;
        if (Tipo_scheda == u"S") {
            const int r = numero > 0 ? Trova_scheda_officina(numero, 0, 1, QString(), true, &a.officina) : 0;
            if (r > 0)
                Carica_dati_officina(uint32_t(r));
            else
                BTR_OFFICINAClick();
        } else {
            const int r = numero > 0 ? Trova_tagliando(numero, &a.tagliand, true) : 0;
            // The comma puts the table on the record before STATO is read. The test for an empty
            // state is needed because in Qt a string contains the empty string, so a blank state
            // would pass as one of I, T, P and L.
            if (r > 0 && (a.tagliand.Go(uint32_t(r)), !a.tagliand.GetTrimString("STATO").isEmpty()) &&
                QStringLiteral("ITPL").contains(a.tagliand.GetTrimString("STATO").toUpper().left(1)))
                Carica_dati_tagliando(uint32_t(r));
            else
                BTR_OFFICINAClick();
        }
        return true;
    }
    if (w == AE_NCONTRA) {
        if (f.Caricato)
            return true;
        const int numero = int(AE_NCONTRA->value());
        // Unlike the sheet, an empty field with no contract in use (0 and 0) ends here, so passing
        // through the field opens no list.
        if (numero == Num_contratto)
            return true;
        const int r = numero > 0 ? Trova_contratto(numero, 0, 1, QString(), &a.contratt) : 0;
        Rec_contratto = uint32_t(std::max(0, r));
        // The contract is checked with questions allowed, since the user has just typed it. Not
        // found and not accepted both lead to the list.
        if (r > 0 && Verifica_contratto(uint32_t(r), true))
            Carica_dati_contratto(uint32_t(r));
        else
            BTR_CONTRATTIClick();
        return true;
    }
    if (Campo_codice_permuta(w)) {
        if (!f.keys().changed(w))
            return true;
        // Cleared before the rule runs, so a list or a message opened by the rule does not make it
        // run a second time on the same text.
        f.keys().clearChanged(w);
    }
    if (w == ED_P_CODICE) {
        const QString codice = maiuscolo(ED_P_CODICE);
        if (codice.isEmpty()) {
            Svuota_mezzo();
            return true;
        }
        // The model already on the page is left as it is, with whatever was changed by hand.
        if (codice == Codice_permuta)
            return true;
        Tabella &mezzi = m.Tabella_di(QStringLiteral("MEZZI"));
        Mezzo_cercato permuta{.testo = codice, .mezzi = &mezzi};
        const int r = Trova_mezzo(permuta);
        if (r <= 0) {
            BTR_CODICEClick();
            return true;
        }
        mezzi.Go(uint32_t(r));
        Rec_mezzo_permuta = uint32_t(r);
        Codice_permuta = permuta.codice;
        ED_P_CODICE->setText(permuta.codice);
        // Another model has been chosen, so the frame number shown for the previous one goes.
        ED_P_TELAIO->clear();
        Mostra_mezzo(mezzi);
        return true;
    }
    if (w == ED_P_TELAIO) {
        const QString telaio = maiuscolo(ED_P_TELAIO);
        // Empties the frame data and puts the focus back on the field. It returns true because the
        // exit was handled; the message is optional, for cases where there is nothing more to
        // tell.
        const auto rifiuta = [&](const QString &testo) {
            if (!testo.isEmpty())
                Mostra_messaggio(testo);
            ED_P_TELAIO->clear();
            ED_P_TARGA->clear();
            AE_P_KM->clear();
            Telaio_permuta.clear();
            Rec_telaio_permuta = 0;
            ED_P_TELAIO->setFocus();
            return true;
        };
        if (telaio.isEmpty())
            return rifiuta({});
        if (telaio == Telaio_permuta)
            return true;
        // Frames are searched within a model, so the model has to be known first.
        if (Codice_permuta.isEmpty())
            return rifiuta(QStringLiteral("ATTENZIONE ! Prima di selezionare il Telaio, specificare il Mezzo"));
        Tabella &mt = m.Tabella_di(QStringLiteral("MEZZITEL"));
        Telaio_cercato permuta{.telaio = telaio, .modello = Codice_permuta, .mezzitel = &mt};
        const int r = Trova_telaio(permuta);
        // A search that reports gia_caricato is refused with no further message. Any other miss is
        // taken as a new frame just below.
        if (r <= 0 && permuta.gia_caricato)
            return rifiuta({});
        if (r <= 0) {
            // A frame not on file is accepted with record 0. Plate and kilometres are cleared,
            // because they would belong to the frame shown before.
            Rec_telaio_permuta = 0;
            Telaio_permuta = telaio;
            ED_P_TARGA->clear();
            AE_P_KM->clear();
            return true;
        }
        mt.Go(uint32_t(r));
        // A vehicle still in stock cannot be taken in again. With a stock of 0 the frame was here
        // before and has left, and its stored data are proposed.
        if (mt.GetDouble("GIACENZA") > 0)
            return rifiuta(QStringLiteral("ATTENZIONE ! Il telaio è già in giacenza. Impossibile selezionarlo"));
        Rec_telaio_permuta = uint32_t(r);
        ED_P_DESC->setText(mt.GetTrimString("DESC"));
        Mostra_telaio(mt);
        imposta_prezzo(AE_P_COSTO, mt.GetDouble("COSTO"));
        QString vendita = mt.GetTrimString("ALIQUOTA").toUpper();
        Telaio_permuta = permuta.telaio_trovato;
        // A frame with no stored VAT code counts as sold under the margin scheme.
        if (vendita.isEmpty())
            vendita = Esescausa();
        ED_P_CIVAVEN->setText(vendita);
        Aliquota_acquisto_permuta = Aliquota_vendita_permuta = 0;
        LB_D_IVAACQ->clear();
        LB_D_IVAVEN->clear();
        Codice_iva(ED_P_CIVAVEN, LB_D_IVAVEN, false, Aliquota_vendita_permuta);
        // Here the purchase code follows from the resale code, the reverse of
        // Iva_acquisto_cambiata. A resale code with a rate is copied to the purchase, one without
        // a rate is dropped and the purchase code stays, and the margin code brings Esecarusa.
        if (ED_P_CIVAVEN->text() != Esescausa()) {
            if (Aliquota_vendita_permuta > 0) {
                ED_P_CIVAACQ->setText(ED_P_CIVAVEN->text());
            } else {
                ED_P_CIVAVEN->clear();
                LB_D_IVAVEN->clear();
            }
        } else {
            ED_P_CIVAACQ->setText(Esecarusa());
        }
        ED_P_CIVAVEN->setReadOnly(true);
        BTR_IVAVEN->setVisible(false);
        // Looks up the purchase code after it may have been replaced, so its description, its rate
        // and the decision on the purchase document refer to the final code.
        Codice_iva(ED_P_CIVAACQ, LB_D_IVAACQ, false, Aliquota_acquisto_permuta);
        AttivaFatturaAcquisto(ED_P_CIVAACQ->text() != Esecarusa() || CB_CVEND->currentIndex() == 1);
        return true;
    }
    if (w == ED_P_CIVAACQ || w == ED_P_CIVAVEN || w == ED_P_CIVAMAR) {
        auto *campo = static_cast<QLineEdit *>(w);
        QLabel *etichetta = w == ED_P_CIVAACQ ? LB_D_IVAACQ : w == ED_P_CIVAVEN ? LB_D_IVAVEN : LB_D_IVAMAR;
        QWidget *pulsante = w == ED_P_CIVAACQ ? BTR_IVAACQ : w == ED_P_CIVAVEN ? BTR_IVAVEN : BTR_IVAMAR;
        const QString codice = maiuscolo(campo);
        if (codice.isEmpty()) {
            etichetta->clear();
            // An empty purchase code also empties the resale code and the purchase document,
            // through Iva_acquisto_cambiata. The margin code has nothing that follows from it.
            if (w == ED_P_CIVAACQ) {
                Aliquota_acquisto_permuta = 0;
                Iva_acquisto_cambiata(0);
            } else if (w == ED_P_CIVAVEN) {
                Aliquota_vendita_permuta = 0;
            }
            return true;
        }
        Tabella &iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
        const bool vendita = w == ED_P_CIVAVEN;
        Codice_cercato cercato{.codice = codice,
                               .tabella = &iva,
                               .filtro_xbase = vendita ? Filtro_iva_vendita : Filtro_iva_acquisto,
                               .filtro_sql = vendita ? Sql_iva_vendita : Sql_iva_acquisto};
        // The rate is read only after a hit, as the table would otherwise stand on an unrelated
        // record. A code that is not found opens the list for the same field.
        bool trovata = Cerca_codice_iva(cercato) > 0;
        const double aliquota = trovata ? iva.GetDouble("ALIQUOTA") : 0.0;
        // A resale code under an exempt purchase has no rate.
        if (vendita && aliquota > 0)
            trovata = false;
        if (!trovata) {
            BTR_IVAACQMARClick(pulsante);
            return true;
        }
        campo->setText(cercato.codice_trovato);
        etichetta->setText(cercato.descrizione);
        if (w == ED_P_CIVAACQ) {
            Aliquota_acquisto_permuta = aliquota;
            // The rate goes along because it decides how the resale code is derived.
            Iva_acquisto_cambiata(aliquota);
        } else if (vendita) {
            Aliquota_vendita_permuta = aliquota;
            // The resale rate has changed, so the gross price is computed again from the net one.
            CalcoloprezzoUSA(2);
        }
        return true;
    }
    if (w == AE_P_PREZZO) {
        // Computed only when the field differs from the remembered value, so passing through the
        // prices does not change the pair.
        if (AE_P_PREZZO->value() != Prezzo_permuta)
            CalcoloprezzoUSA(2);
        return true;
    }
    if (w == AE_P_PREZZOLOR) {
        if (AE_P_PREZZOLOR->value() != Prezzo_ivato_permuta)
            CalcoloprezzoUSA(1);
        return true;
    }
    return false;
}

// The model's data on the page (the table on the model).
void Fonti_gesfat::Mostra_mezzo(Tabella &mezzi)
{
    ED_P_DESC->setText(mezzi.GetTrimString("DESC"));
    ED_P_MODELLO->setText(mezzi.GetTrimString("MODELLO"));
    AE_P_CILIN->setText(numero_o_vuoto(mezzi.GetDouble("CILINDRATA")));
    AE_P_ANNO->setText(numero_o_vuoto(mezzi.GetDouble("ANNO")));
    ED_P_COLORE->setText(mezzi.GetTrimString("COLORE"));
    ED_P_MARCA->setText(mezzi.GetTrimString("MARCA"));
}

// A stored frame's data and resale prices on the page.
void Fonti_gesfat::Mostra_telaio(Tabella &mt)
{
    ED_P_MARCA->setText(mt.GetTrimString("MARCA"));
    ED_P_MODELLO->setText(mt.GetTrimString("MODELLO"));
    ED_P_COLORE->setText(mt.GetTrimString("COLORE"));
    ED_P_TARGA->setText(mt.GetTrimString("TARGA"));
    AE_P_ANNO->setText(numero_o_vuoto(mt.GetDouble("ANNO")));
    AE_P_CILIN->setText(numero_o_vuoto(mt.GetDouble("CILINDRATA")));
    AE_P_KM->setText(numero_o_vuoto(mt.GetDouble("KM")));
    // The remembered prices are set together with the fields; otherwise leaving an untouched field
    // would look like a typed price and start the computation.
    Prezzo_permuta = mt.GetDouble("PREZZO");
    Prezzo_ivato_permuta = mt.GetDouble("PREZZOLOR");
    imposta_prezzo(AE_P_PREZZO, Prezzo_permuta);
    imposta_prezzo(AE_P_PREZZOLOR, Prezzo_ivato_permuta);
    // Setting the index runs no rule, so both callers decide on the purchase document after this
    // method and not before.
    CB_CVEND->setCurrentIndex(mt.GetInteger("CVEND") == 1 ? 1 : 0);
}

// The page is emptied before the list opens, so closing the list without a choice leaves no
// vehicle. The remembered code is set too, which keeps the exit from the field from searching
// again.
void Fonti_gesfat::BTR_CODICEClick()
{
    Svuota_mezzo();
    Tabella &mezzi = f.Documento().Tabella_di(QStringLiteral("MEZZI"));
    const int r = Apri_lista_mezzi(mezzi, nullptr, QString(), 1, true, false);
    if (r > 0) {
        mezzi.Go(uint32_t(r));
        Codice_permuta = mezzi.GetTrimString("CODICE").toUpper();
        ED_P_CODICE->setText(Codice_permuta);
        Rec_mezzo_permuta = uint32_t(r);
        Mostra_mezzo(mezzi);
    }
    ED_P_CODICE->setFocus();
}

// Serves the three search buttons: the purchase and resale ones are recognised and anything else
// is taken as the margin one. The margin code uses the purchase filter and has no effect on prices
// or on the other codes.
void Fonti_gesfat::BTR_IVAACQMARClick(QWidget *pulsante)
{
    const bool acquisto = pulsante == BTR_IVAACQ, vendita = pulsante == BTR_IVAVEN;
    QLineEdit *campo = acquisto ? ED_P_CIVAACQ : vendita ? ED_P_CIVAVEN : ED_P_CIVAMAR;
    QLabel *etichetta = acquisto ? LB_D_IVAACQ : vendita ? LB_D_IVAVEN : LB_D_IVAMAR;
    Tabella &iva = f.Documento().Tabella_di(QStringLiteral("TAB_IVA"));
    double aliquota = 0;
    Codice_cercato cercato{.lista = true,
                           .tabella = &iva,
                           .filtro_xbase = vendita ? Filtro_iva_vendita : Filtro_iva_acquisto,
                           .filtro_sql = vendita ? Sql_iva_vendita : Sql_iva_acquisto};
    if (Cerca_codice_iva(cercato) > 0)
        aliquota = iva.GetDouble("ALIQUOTA");
    const QString &trovato = cercato.codice_trovato, &descrizione = cercato.descrizione;
    // The resale code can be searched only under an exempt purchase, so one with a rate does not
    // match it. The field is emptied and the focus goes back for another choice.
    if (vendita && aliquota > 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non congruente con il Codice Iva di Acquisto."));
        ED_P_CIVAVEN->clear();
        LB_D_IVAVEN->clear();
        Aliquota_vendita_permuta = 0;
        ED_P_CIVAVEN->setFocus();
        return;
    }
    campo->setText(trovato);
    etichetta->setText(descrizione);
    if (acquisto) {
        Aliquota_acquisto_permuta = aliquota;
        Iva_acquisto_cambiata(aliquota);
    } else if (vendita) {
        Aliquota_vendita_permuta = aliquota;
        CalcoloprezzoUSA(2);
    }
    campo->setFocus();
}

// Lets the user go on to the lines only if the number in the field is the one loaded. With type S,
// 12 typed and 0 loaded is refused; with no type, 0 and 0 passes.
bool Fonti_gesfat::Puo_entrare_corpo()
{
    const int numero = int(AE_N_LAVOFFIC->value());
    const auto rifiuta = [&](const char *testo) {
        Mostra_messaggio(QString::fromUtf8(testo));
        f.Focus(QStringLiteral("AE_N_LAVOFFIC"));
        return false;
    };
    // A workshop sheet is also required when the field is empty. Coupons are left out here because
    // they have their own message below.
    if (numero != Num_scheda || (Tipo_scheda == u"S" && numero == 0))
        if (Tipo_scheda != u"T")
            return rifiuta(
                "ATTENZIONE ! Selezionare il n° scheda officina prima di accedere al dettaglio del documento");
    // For a coupon a missing number and a number typed but not loaded give the same refusal.
    if (Tipo_scheda == u"T" && (numero != Num_scheda || numero == 0))
        return rifiuta("ATTENZIONE ! Selezionare il n° tagliando prima di accedere al dettaglio del documento");
    return true;
}

void Fonti_gesfat::Nessuna_scheda()
{
    AE_N_LAVOFFIC->clear();
    Num_scheda = 0;
    AE_N_LAVOFFIC->setFocus();
}

void Fonti_gesfat::BTR_SC_NUMEROClick()
{
    // The button does nothing when the receipt number cannot be edited, so a choice cannot change
    // a locked reference.
    if (!f.ED_SC_NUMERO->isEnabled() || f.ED_SC_NUMERO->isReadOnly())
        return;
    Documento_fattura &m = f.Documento();
    const int r = Apri_lista_ricevute_cliente(a.ricevute, &m.Tabella_di(QStringLiteral("CLIENTI")),
                                              &m.Tabella_di(QStringLiteral("CAUSAMAG")), int(f.AE_MMCC->value()),
                                              int(f.AE_SSSS->value()));
    if (r > 0) {
        const Riferimento_ricevuta x = Riferimento_da_ricevuta(a.ricevute, uint32_t(r));
        // A cancelled receipt is refused and the reference already in the fields stays.
        if (x.annullata) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Ricevuta Fiscale n\u00B0 ") + x.numero +
                             QStringLiteral(" risulta annullata.\n\nImpossibile utilizzarla come riferimento."));
        } else {
            f.ED_SC_NUMERO->setText(x.numero);
            f.ME_SC_DATA->setDate(x.data);
            // The serial of the workstation's register; none set: the typed one stays.
            const QString matricola = Impostazioni_cassa_movimento().matricola.trimmed().toUpper();
            if (!matricola.isEmpty())
                f.ED_SC_MATRICO->setText(matricola);
        }
    }
    f.ED_SC_NUMERO->setFocus();
}

void Fonti_gesfat::BTR_OFFICINAClick()
{
    Documento_fattura &m = f.Documento();
    Tabella *clienti = &m.Tabella_di(QStringLiteral("CLIENTI"));
    if (Tipo_scheda == u"S") {
        // The old record is dropped before the list opens; closing it without a choice leads to
        // Nessuna_scheda, which clears the number as well.
        Rec_scheda = 0;
        Tabella &o = a.officina;
        {
            ui::BusyCursor attesa;
            f.SB_INFO->setPanelText(0, QStringLiteral(" Verifica schede in corso ..."));
            o.Refresh();
        }
        f.SB_INFO->setPanelText(0, f.Testo_stato);
        const int r = Apri_lista_schede_aperte(o, clienti);
        // The comma moves the table to the chosen record, so NUMERO is read from there. A record
        // without a number counts as no choice.
        if (r > 0 && (o.Go(uint32_t(r)), o.GetLong("NUMERO") > 0))
            Carica_dati_officina(uint32_t(r));
        else
            Nessuna_scheda();
    } else if (Tipo_scheda == u"T") {
        Tabella &g = a.tagliand;
        g.Refresh();
        const int r = Lista_tagliandi(g, clienti);
        Rec_scheda = uint32_t(std::max(0, r));
        if (r > 0) {
            g.Go(uint32_t(r));
            // The state as stored: only I, T, P and L may be invoiced.
            const QString stato = g.GetTrimString("STATO");
            if (!stato.isEmpty() && QStringLiteral("ITPL").contains(stato.left(1))) {
                Carica_dati_tagliando(uint32_t(r));
                return;
            }
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o "
                                            "Annullati."));
        }
        // Nothing taken: no coupon stays locked by this form.
        if (g.IsOpen())
            g.Unlock(0);
        m_tagliando_bloccato = 0;
        Nessuna_scheda();
    }
}

// Asking again for the coupon already held succeeds without a new lock. A failed lock leaves
// m_tagliando_bloccato unchanged, so the field still names the last one obtained.
bool Fonti_gesfat::Blocca_tagliando(uint32_t record)
{
    if (m_tagliando_bloccato == record)
        return true;
    if (!a.tagliand.Rlock(record))
        return false;
    m_tagliando_bloccato = record;
    return true;
}

// A source needs the causal that the document has accepted, and the field must still show it: with
// 5 accepted and 7 typed the request is refused. Running Dati_causale again makes the source start
// from a clean invoice.
bool Fonti_gesfat::Causale_per_fonte(const char *cosa, bool contratto)
{
    const int causale = f.Documento().causale.codice;
    if (causale >= 1 && causale == int(f.AE_CODCAUSA->value()))
        return f.Dati_causale(causale);
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nInserire la Causale prima di selezionare ") +
                     QString::fromUtf8(cosa) + QLatin1Char('.'));
    // The refusal clears only the reference that was asked for, contract or sheet, and sends the
    // user to the causal.
    if (contratto) {
        AE_NCONTRA->clear();
        ME_DCONTRA->clear();
        Num_contratto = 0;
    } else {
        AE_N_LAVOFFIC->clear();
        Num_scheda = 0;
    }
    f.AE_CODCAUSA->setFocus();
    return false;
}

// Applies the customer of a sheet or coupon to the document and then to the form. False means that
// the form has already been emptied, so callers must return without writing anything more.
bool Fonti_gesfat::Cliente_fonte(const Testata_scheda &t, const char *cosa)
{
    // A customer no longer in the archive refuses the source and empties the form.
    if (!f.Documento().Applica_cliente(t.mmcc, t.ssss, nullptr, false)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCliente inesistente.\n\nImpossibile selezionare ") +
                         QString::fromUtf8(cosa) + QLatin1Char('.'));
        f.Azzera_variabili(true);
        return false;
    }
    if (f.Dati_Cliente(true))
        return true;
    f.Azzera_variabili(true);
    return false;
}

// A customer taken from a source is fixed: the panel is locked and so is the button for a new one.
// The fidelity card is locked on request.
void Fonti_gesfat::Cliente_bloccato(bool carta)
{
    f.PN_CLIENTE->setEnabled(false);
    f.Cliente().BTR_NEWCLI->setEnabled(false);
    if (carta)
        f.ED_CFIDELITY->setEnabled(false);
}

// The work is done in Carica_scheda, which can return at several points; keeping cursor and status
// text here means that both are restored whichever way it ends.
void Fonti_gesfat::Carica_dati_officina(uint32_t record)
{
    if (!Causale_per_fonte("una Scheda Officina", false))
        return;
    f.SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Scheda in corso ..."));
    {
        ui::BusyCursor attesa;
        Carica_scheda(record);
    }
    f.SB_INFO->setPanelText(0, f.Testo_stato);
}

void Fonti_gesfat::Carica_scheda(uint32_t record)
{
    Documento_fattura &m = f.Documento();
    // The first value tells a workshop sheet (false) from a coupon (true). The deposit starts at 0
    // and is set further down, before the lines are read.
    Fonte_scheda s{false, record, f.Controllo_giacenza, 0};
    const Testata_scheda t = Leggi_testata_scheda(a, s);
    Rec_scheda = record;
    Num_scheda = t.numero;
    AE_N_LAVOFFIC->setValue(t.numero);
    f.ED_SIGLA->setText(t.sigla);
    DocumentForm::Valore_o_vuoto(f.AE_MMCC, t.mmcc);
    DocumentForm::Valore_o_vuoto(f.AE_SSSS, t.ssss);
    f.AE_PAGAMENTO->setValue(t.pagamento);
    f.ED_NOTE->setText(t.note);
    // Price lists count from 1 and the positions of the box from 0: list 3 is position 2, and a
    // missing list (0) gives -1, which is no selection.
    f.CB_LISTINO->setCurrentIndex(t.listino - 1);
    DocumentForm::Valore_o_vuoto(f.AE_SCONTO1, t.sconto1);
    DocumentForm::Valore_o_vuoto(f.AE_SCONTO2, t.sconto2);
    DocumentForm::Valore_o_vuoto(f.AE_SCONTOPAG, t.scontopag);
    if (f.CB_DEPUSCITA->isEnabled() && t.deposito >= 1 && t.deposito <= 32)
        f.CB_DEPUSCITA->setCurrentIndex(t.deposito);
    // The lines' availability is asked on the sheet's own exit deposit.
    s.deposito = f.CB_DEPUSCITA->isEnabled() ? f.CB_DEPUSCITA->currentIndex() : 0;
    s.campagne = f.m_qta_campagna;
    if (!Cliente_fonte(t, "la Scheda Officina"))
        return;
    // Written after the customer has been applied, so the sheet's account and price list are the
    // ones that remain.
    m.testata.mmcc = t.mmcc;
    m.testata.ssss = t.ssss;
    m.testata.listino = t.listino;
    f.Pagamento(true);
    // Set a second time because Pagamento works on the payment terms and may write this field; the
    // discount of the sheet has to stand.
    DocumentForm::Valore_o_vuoto(f.AE_SCONTOPAG, t.scontopag);
    m.testata.pagamento = t.pagamento;
    m.testata.sconto1 = t.sconto1;
    m.testata.sconto2 = t.sconto2;
    m.testata.scontopag = t.scontopag;
    // The lines are added to the buffer with the grid detached. It is attached again before the
    // result is looked at, so the failing path leaves it attached too.
    f.DBG_FAT->attachTable(nullptr);
    const int righe = Righe_scheda(m, a, s, t);
    f.DBG_FAT->attachTable(&m.Buffer());
    // An invoice from a sheet without lines is not kept: the user is told and the form is emptied.
    if (righe <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda Officina senza dettagli"));
        f.Azzera_variabili(true);
        return;
    }
    Cliente_bloccato(true);
    f.Aggiorna_totali();
    f.AE_PAGAMENTO->setFocus();
}

void Fonti_gesfat::Carica_dati_tagliando(uint32_t record)
{
    if (!Causale_per_fonte("un Tagliando", false))
        return;
    Documento_fattura &m = f.Documento();
    // The coupon is locked before it is read, so that another workstation cannot change it between
    // the reading and the save. If someone else holds it, the number is cleared and the invoice
    // gets no data from it.
    if (!Blocca_tagliando(record)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando bloccato da altro utente. Impossibile selezionarlo."));
        Nessuna_scheda();
        return;
    }
    const Fonte_scheda s{true, record, f.Controllo_giacenza, 0};
    Rec_scheda = record;
    f.SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Tagliando in corso ..."));
    const Testata_scheda t = Leggi_testata_scheda(a, s);
    int righe = 0;
    {
        ui::BusyCursor attesa;
        Num_scheda = t.numero;
        AE_N_LAVOFFIC->setValue(t.numero);
        f.ED_NOTE->setText(t.note);
        f.CB_LISTINO->setCurrentIndex(t.listino - 1);
        m.testata.listino = t.listino;
        DocumentForm::Valore_o_vuoto(f.AE_MMCC, t.mmcc);
        DocumentForm::Valore_o_vuoto(f.AE_SSSS, t.ssss);
        // A coupon may have no customer. In that case this step is skipped and the user picks the
        // customer afterwards.
        if (t.ssss > 0) {
            if (!Cliente_fonte(t, "il Tagliando"))
                return;
            m.testata.mmcc = t.mmcc;
            m.testata.ssss = t.ssss;
        }
        f.DBG_FAT->attachTable(nullptr);
        righe = Righe_scheda(m, a, s, t);
        f.DBG_FAT->attachTable(&m.Buffer());
    }
    f.SB_INFO->setPanelText(0, f.Testo_stato);
    // A negative count empties the form without a message from here; zero has its own message
    // below.
    if (righe < 0) {
        f.Azzera_variabili(true);
        return;
    }
    if (righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando senza dettagli"));
        f.Azzera_variabili(true);
        return;
    }
    f.Aggiorna_totali();
    // With a customer from the coupon the work goes on at the payment. Without one the panel stays
    // open and the focus goes to the customer.
    if (t.ssss > 0) {
        Cliente_bloccato(false); // the card can still be read
        f.AE_PAGAMENTO->setFocus();
    } else {
        f.ED_CLIENTE->setFocus();
    }
}

// Opens the list of contracts that suit the causal, through four filters chosen by used sale and
// trade-in. A contract with empty STATO, USATO "S", TIMPPER 5000 and CVEND 0 appears only under a
// causal that has both. The xBase and SQL texts of a case express the same condition and must
// change together.
void Fonti_gesfat::BTR_CONTRATTIClick()
{
    Documento_fattura &m = f.Documento();
    Rec_contratto = 0;
    const bool usato = m.causale.vendita_usato, permuta = m.causale.permuta;
    QString xbase, sql;
    if (usato && !permuta) {
        xbase = QStringLiteral("EMPTY(STATO) .AND. UPPER(USATO)=\"S\" .AND. TIMPPER=0 .AND. CVEND<=0 .AND. (.NOT. "
                               "EMPTY(TELAIO))");
        sql = QStringLiteral("(A.STATO IS NULL) AND UPPER(A.USATO)='S' AND A.TIMPPER=0 AND A.CVEND<=0 AND "
                             "((A.TELAIO IS NOT NULL))");
    } else if (usato) {
        xbase = QStringLiteral("EMPTY(STATO) .AND. UPPER(USATO)=\"S\" .AND. (TIMPPER>0 .OR. CVEND>0) .AND. (.NOT. "
                               "EMPTY(TELAIO))");
        sql = QStringLiteral("(A.STATO IS NULL) AND UPPER(A.USATO)='S' AND (A.TIMPPER>0 OR A.CVEND>0) AND "
                             "((A.TELAIO IS NOT NULL))");
    } else if (permuta) {
        xbase = QStringLiteral("EMPTY(STATO) .AND. EMPTY(USATO) .AND. (TIMPPER>0 .OR. CVEND>0) .AND. (.NOT. "
                               "EMPTY(TELAIO))");
        sql = QStringLiteral("(A.STATO IS NULL) AND (A.USATO IS NULL) AND (A.TIMPPER>0 OR A.CVEND>0) AND "
                             "((A.TELAIO IS NOT NULL))");
    } else {
        // The plain sale takes new vehicles, and also used ones whose STATO is already "F". This
        // is the only case that admits a contract with a state.
        xbase = QStringLiteral("((EMPTY(STATO) .AND. EMPTY(USATO)) .OR. (STATO=\"F\" .AND. USATO=\"S\")) .AND. "
                               "TIMPPER=0 .AND. CVEND<=0 .AND. (.NOT. EMPTY(TELAIO))");
        sql = QStringLiteral("(((A.STATO IS NULL) AND (A.USATO IS NULL)) OR (A.STATO='F' AND A.USATO='S')) AND "
                             "A.TIMPPER=0 AND A.CVEND<=0 AND ((A.TELAIO IS NOT NULL))");
    }
    Tabella &k = a.contratt;
    {
        ui::BusyCursor attesa;
        f.SB_INFO->setPanelText(0, QStringLiteral(" Verifica Contratti in corso ..."));
        k.Refresh();
    }
    f.SB_INFO->setPanelText(0, f.Testo_stato);
    const int r =
        Apri_lista_contratti(k, &m.Tabella_di(QStringLiteral("CLIENTI")), usato || permuta ? 2 : 1, false, xbase, sql);
    // The contract must have a number and pass the check; the comma moves the table first, so
    // NUMERO belongs to the chosen record. Whatever fails falls through to the clean-up below.
    if (r > 0 && (k.Go(uint32_t(r)), k.GetLong("NUMERO") > 0) && Verifica_contratto(uint32_t(r), true)) {
        Carica_dati_contratto(uint32_t(r));
        return;
    }
    Rec_contratto = 0;
    AE_NCONTRA->clear();
    ME_DCONTRA->clear();
    Num_contratto = 0;
    // No contract is in use, so the trade-in page is emptied and can be typed in again.
    Permuta_modificabile(true);
    Svuota_mezzo();
    AE_NCONTRA->setFocus();
}

bool Fonti_gesfat::Verifica_contratto(uint32_t record, bool chiedi)
{
    return vorn::Verifica_contratto(f.Documento(), a, record, chiedi);
}

void Fonti_gesfat::Carica_dati_contratto(uint32_t record)
{
    // The causal starts the invoice over; a contract handed over stays.
    if (!Causale_per_fonte("un Contratto", true))
        return;
    Documento_fattura &m = f.Documento();
    Contratto_fattura c;
    // The grid is detached before the contract writes its lines, and attached again before the
    // result is tested.
    f.DBG_FAT->attachTable(nullptr);
    f.SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Scheda in corso ..."));
    bool caricato = false;
    {
        ui::BusyCursor attesa;
        caricato = Carica_contratto(m, a, record, f.Controllo_giacenza, c);
    }
    f.SB_INFO->setPanelText(0, f.Testo_stato);
    f.DBG_FAT->attachTable(&m.Buffer());
    // A failed loading may have left part of the data behind, so the form is emptied rather than
    // continued.
    if (!caricato) {
        f.Azzera_variabili(true);
        return;
    }
    // Record and number are set together, since Prima_del_salvataggio and Resto_da_proporre use
    // the record only when the number matches the field.
    Rec_contratto = record;
    Num_contratto = c.numero;
    AE_NCONTRA->setValue(c.numero);
    ME_DCONTRA->setDate(c.data);
    f.ED_SIGLA->setText(c.sigla);
    f.AE_MMCC->setValue(c.mmcc);
    f.AE_SSSS->setValue(c.ssss);
    f.CB_LISTINO->setCurrentIndex(c.listino - 1);
    m.testata.listino = c.listino;
    CB_CVEND->setCurrentIndex(c.conto_vendita == 1 ? 1 : 0);
    Resto_contratto_usato = c.resto_usato;
    // Starts with the purchase document off and the resale code open. Mostra_permuta_contratto
    // changes both where the contract's VAT code calls for it.
    AttivaFatturaAcquisto(true);
    ED_P_CIVAVEN->setReadOnly(false);
    BTR_IVAVEN->setVisible(true);
    if (!f.Dati_Cliente(true)) {
        f.Azzera_variabili(true);
        return;
    }
    m.testata.mmcc = c.mmcc;
    m.testata.ssss = c.ssss;
    f.AE_PAGAMENTO->setValue(c.pagamento);
    f.Pagamento(true);
    // Cleared after Pagamento, which works on the payment terms and could fill it.
    f.AE_SCONTOPAG->clear();
    // The contract's prices are agreed: no surcharge of the payment terms.
    m.maggiorazione_pagamento = 0;
    // The trade-in is shown first and locked next: its vehicle, cost and purchase code are part of
    // the contract.
    if (c.permuta.presente)
        Mostra_permuta_contratto(c.permuta);
    Permuta_modificabile(false);
    // A contract handed over from outside gives no warning that it was invoiced before; one chosen
    // in this form does.
    if (c.stato_fatturato && !Contratto_passato)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Contratto già fatturato"));
    // The contract's customer stays: neither a new customer nor a card.
    Cliente_bloccato(true);
    f.Aggiorna_totali();
    f.AE_PAGAMENTO->setFocus();
}

// Loads a contract handed over by a caller and returns true only when it is fully on the form. The
// form is emptied first, so a false answer does not bring the previous invoice back.
bool Fonti_gesfat::Passa_contratto(uint32_t record, int causale, const QString &filtro, const QString &filtro_sql)
{
    f.Azzera_variabili(true);
    Tabella &k = a.contratt;
    if (!k.IsOpen())
        return false;
    k.Refresh();
    if (record == 0 || record > k.RecCount())
        return false;
    k.Go(record);
    AE_NCONTRA->setValue(k.GetInteger("NUMERO"));
    ME_DCONTRA->setDate(k.GetDate("DATA"));
    Contratto_passato = true;
    Rec_contratto = record;
    // An empty filter leaves the causals unrestricted by this call; otherwise both spellings are
    // set together.
    if (!filtro.isEmpty()) {
        f.Filtro_causali = filtro;
        f.Filtro_causali_sql = filtro_sql;
    }
    // Without a causal the contract's number and date stay on the form and Contratto_passato stays
    // set, so the user can choose the causal; the answer is false because no lines are loaded yet.
    if (causale <= 0)
        return false;
    f.AE_CODCAUSA->setValue(causale);
    // The causal keeps the contract across its reset; it is refused when
    // the field no longer shows it.
    if (f.Dati_causale(causale) && int(f.AE_CODCAUSA->value()) == causale && Verifica_contratto(record, false)) {
        Carica_dati_contratto(record);
        // Carica_dati_contratto returns nothing, so success is read from what it leaves behind:
        // after a failure the form has been emptied and the number is 0.
        if (Num_contratto > 0 && Rec_contratto == record)
            return true;
    }
    // Never half a contract: an empty invoice.
    f.Azzera_variabili(true);
    return false;
}

// Takes a copy of the values that Azzera clears, for Riconsegna to put back after a reset.
Fonti_gesfat::Contratto_consegnato Fonti_gesfat::Consegnato() const
{
    return {Contratto_passato, int(AE_NCONTRA->value()), ME_DCONTRA->date(), Rec_contratto};
}

void Fonti_gesfat::Riconsegna(const Contratto_consegnato &c)
{
    // A contract chosen in the form is not given back; only one handed over from outside survives.
    if (!c.passato)
        return;
    Contratto_passato = true;
    Rec_contratto = c.record;
    AE_NCONTRA->setValue(c.numero);
    ME_DCONTRA->setDate(c.data);
}

// Gives the record of the contract whose remainder can still be invoiced, or 0. It needs a new
// editable invoice, a causal for used vehicles, a contract marked with a remainder and a
// configured causal for it.
uint32_t Fonti_gesfat::Resto_da_proporre() const
{
    const Documento_fattura &m = f.Documento();
    if (m.Caricato() || m.Sola_lettura() || !m.causale.vendita_usato || !Resto_contratto_usato || Causale_resto <= 0)
        return 0;
    // The number in the field must still be the one loaded. With 80 loaded and 81 typed over it
    // the answer is 0, as the record would belong to another contract.
    return Num_contratto > 0 && Num_contratto == int(AE_NCONTRA->value()) ? Rec_contratto : 0;
}

void Fonti_gesfat::Proponi_resto(uint32_t record)
{
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nE' stato Fatturato un Contratto riguardante un Mezzo "
                                    "Usato.\n\nNello stesso Contratto sono state specificate delle voci\nrelative ad "
                                    "Accessori/Ricambi o Passaggio di Proprità : verrà\nautomaticamente proposta la "
                                    "Fattura per la differenza."));
    Passa_contratto(record, Causale_resto);
}

void Fonti_gesfat::Mostra_permuta_contratto(const Permuta_contratto &p)
{
    ED_P_CODICE->setText(p.codice);
    // Code, frame and prices are remembered as they are shown, so leaving these fields is not
    // taken for a change.
    Codice_permuta = p.codice;
    ED_P_TELAIO->setText(p.telaio);
    Telaio_permuta = p.telaio;
    ED_P_DESC->setText(p.desc);
    ED_P_CIVAACQ->setText(p.iva);
    ED_P_MARCA->setText(p.marca);
    ED_P_MODELLO->setText(p.modello);
    AE_P_CILIN->setText(numero_o_vuoto(p.cilindrata));
    ED_P_TARGA->setText(p.targa);
    ED_P_COLORE->setText(p.colore);
    AE_P_KM->setText(numero_o_vuoto(p.km));
    AE_P_ANNO->setText(numero_o_vuoto(p.anno));
    // The agreed amount is both the cost and the net resale price: 3000 in the contract puts 3000
    // in the two fields.
    imposta_prezzo(AE_P_COSTO, p.importo);
    imposta_prezzo(AE_P_PREZZO, p.importo);
    Prezzo_permuta = p.importo;
    imposta_prezzo(AE_P_PREZZOLOR, p.importo_ivato);
    Prezzo_ivato_permuta = p.importo_ivato;
    Rec_mezzo_permuta = p.record_mezzo;
    Rec_telaio_permuta = p.record_telaio;
    Aliquota_acquisto_permuta = Aliquota_vendita_permuta = 0;
    for (QLabel *l : {LB_D_IVAACQ, LB_D_IVAMAR, LB_D_IVAVEN})
        l->clear();
    ED_P_CIVAVEN->clear();
    // The lookup may rewrite the purchase code, so the text compared below is read after it.
    Codice_iva(ED_P_CIVAACQ, LB_D_IVAACQ, false, Aliquota_acquisto_permuta);
    const QString acquisto = ED_P_CIVAACQ->text().trimmed();
    // A code with a rate is used for the resale too, and the margin code brings Esescausa; both
    // lock the field. An exempt code outside the margin scheme matches neither, and the resale
    // code stays empty and open.
    if (acquisto != Esecarusa() && Aliquota_acquisto_permuta > 0) {
        ED_P_CIVAVEN->setText(acquisto);
        ED_P_CIVAVEN->setReadOnly(true);
        BTR_IVAVEN->setVisible(false);
    } else if (acquisto == Esecarusa()) {
        ED_P_CIVAVEN->setText(Esescausa());
        ED_P_CIVAVEN->setReadOnly(true);
        BTR_IVAVEN->setVisible(false);
    }
    Codice_iva(ED_P_CIVAVEN, LB_D_IVAVEN, false, Aliquota_vendita_permuta);
    Tabella &mag = f.Documento().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    if (Campo_maiuscolo(mag, "DEPOSITI") == u"S")
        CB_P_DEPOSITO->setCurrentIndex(1);
    // The purchase document is switched on only for a margin purchase that is not on consignment.
    // All the other cases keep it off, as Carica_dati_contratto left it.
    if (CB_CVEND->currentIndex() < 1 && !(Aliquota_acquisto_permuta > 0) && acquisto == Esecarusa())
        AttivaFatturaAcquisto(false);
}

// Collects the page into the structure that the confirmation works on. Without a trade-in causal
// or without a vehicle code it returns at once with presente false and the other values at their
// defaults.
Permuta_fattura Fonti_gesfat::Permuta() const
{
    Permuta_fattura p;
    const Documento_fattura &m = f.Documento();
    p.presente = m.causale.permuta && !ED_P_CODICE->text().trimmed().isEmpty();
    if (!p.presente)
        return p;
    p.record_mezzo = Rec_mezzo_permuta;
    p.record_telaio = Rec_telaio_permuta;
    p.codice = ED_P_CODICE->text().trimmed().toUpper();
    p.telaio = ED_P_TELAIO->text().trimmed().toUpper();
    // Leading spaces are reported separately because the trimmed code no longer shows them. The
    // first character exists here, since an empty code has already returned; the frame may be
    // empty and is tested first.
    p.codice_con_spazi = ED_P_CODICE->text().at(0).isSpace();
    p.telaio_con_spazi = !p.telaio.isEmpty() && ED_P_TELAIO->text().at(0).isSpace();
    // The field is editable exactly when AttivaFatturaAcquisto has switched the purchase document
    // on.
    p.documento_acquisto = !AE_P_NUMERO->isReadOnly();
    p.desc = ED_P_DESC->text().trimmed();
    p.modello = ED_P_MODELLO->text().trimmed();
    p.colore = ED_P_COLORE->text().trimmed();
    p.marca = ED_P_MARCA->text().trimmed();
    p.targa = ED_P_TARGA->text().trimmed();
    p.cilindrata = int(AE_P_CILIN->value());
    p.anno = int(AE_P_ANNO->value());
    p.km = int(AE_P_KM->value());
    p.prezzo = AE_P_PREZZO->value();
    p.prezzo_lordo = AE_P_PREZZOLOR->value();
    p.costo = AE_P_COSTO->value();
    p.iva_acquisto = ED_P_CIVAACQ->text().trimmed().toUpper();
    p.iva_vendita = ED_P_CIVAVEN->text().trimmed().toUpper();
    p.iva_margine = ED_P_CIVAMAR->text().trimmed().toUpper();
    p.aliquota_acquisto = Aliquota_acquisto_permuta;
    // A disabled list counts as deposit 0, whatever position it shows.
    p.deposito = CB_P_DEPOSITO->isEnabled() ? CB_P_DEPOSITO->currentIndex() : 0;
    p.conto_vendita = CB_CVEND->currentIndex() == 1;
    p.numero_documento = int(AE_P_NUMERO->value());
    p.data_documento = ME_P_DATA->date();
    return p;
}

// Hands the references and the trade-in to the document and the confirmation just before the save.
// The coupon is unlocked at the end, but m_tagliando_bloccato keeps its record on purpose:
// Salvataggio_rifiutato needs it to take the lock again.
void Fonti_gesfat::Prima_del_salvataggio(Conferma_fattura &c)
{
    Documento_fattura &m = f.Documento();
    m.testata.n_lavoffic = Tipo_scheda.isEmpty() ? 0 : int(AE_N_LAVOFFIC->value());
    m.testata.ncontra = int(AE_NCONTRA->value());
    m.testata.dcontra = ME_DCONTRA->date();
    // The record goes along only if the number is still the one loaded. With 40 loaded and 41 in
    // the field the record is 0, so the save is not given a record that belongs to another sheet;
    // the contract follows the same rule.
    c.record_scheda = Num_scheda > 0 && Num_scheda == m.testata.n_lavoffic ? Rec_scheda : 0;
    c.record_contratto = Num_contratto > 0 && Num_contratto == m.testata.ncontra ? Rec_contratto : 0;
    c.permuta = Permuta();
    // The save locks the coupon itself and re-reads it under that lock.
    if (m_tagliando_bloccato && a.tagliand.IsOpen())
        a.tagliand.Unlock(0);
}

// Takes back the lock given up before the save. The field is set to 0 first, because
// Blocca_tagliando would otherwise believe it still held the record and return without locking.
void Fonti_gesfat::Salvataggio_rifiutato()
{
    if (m_tagliando_bloccato) {
        const uint32_t r = m_tagliando_bloccato;
        m_tagliando_bloccato = 0;
        Blocca_tagliando(r);
    }
}

// Shows the references of a stored invoice. A sheet or contract that no longer exists gives a
// message and the loading goes on; the answer is false only when another user holds the coupon of
// an editable invoice.
bool Fonti_gesfat::Carica()
{
    Documento_fattura &m = f.Documento();
    const Testata_fattura &t = m.testata;
    Tipo_scheda = m.causale.tipo_scheda;
    AE_N_LAVOFFIC->setValue(t.n_lavoffic);
    AE_NCONTRA->setValue(t.ncontra);
    ME_DCONTRA->setDate(t.dcontra);
    if (!Tipo_scheda.isEmpty() && t.n_lavoffic > 0) {
        const bool tagliando = Tipo_scheda == u"T";
        const int r = tagliando ? Trova_tagliando(t.n_lavoffic, &a.tagliand, true)
                                : Trova_scheda_officina(t.n_lavoffic, 0, 1, QString(), false, &a.officina);
        // The record stays 0 for a missing sheet, while the stored number remains visible in the
        // field.
        if (r <= 0) {
            Mostra_messaggio((tagliando ? QStringLiteral("ATTENZIONE ! N° Tagliando ")
                                        : QStringLiteral("ATTENZIONE ! N° Scheda Officina ")) +
                             QString::number(t.n_lavoffic) + QStringLiteral(" inesistente in archivio."));
        } else {
            Rec_scheda = uint32_t(r);
            Num_scheda = t.n_lavoffic;
            // A read-only invoice takes no lock, so it can be viewed while another user works on
            // the coupon.
            if (tagliando && !m.Sola_lettura() && !Blocca_tagliando(uint32_t(r))) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando n° ") + QString::number(t.n_lavoffic) +
                                 QStringLiteral(" bloccato da altro utente.\n\nImpossibile visualizzare il "
                                                "documento."));
                return false;
            }
        }
    }
    if (t.ncontra > 0) {
        const int r = Trova_contratto(t.ncontra, 0, 1, QString(), &a.contratt);
        if (r <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Contratto ") + QString::number(t.ncontra) +
                             QStringLiteral(" inesistente in archivio"));
        } else {
            Rec_contratto = uint32_t(r);
            Num_contratto = t.ncontra;
        }
    }
    Tabella &fatture = m.Tabella_di(QStringLiteral("FATTURE"));
    fatture.Go(m.Record_fattura());
    // The field is read only if the table has it; without it the invoice counts as having no
    // trade-in number.
    const int numero_usato = fatture.FieldNum("N_REGUSA") > 0 ? fatture.GetInteger("N_REGUSA") : 0;
    Numero_usato = numero_usato;
    if (m.causale.permuta) {
        Apri_pagina_permuta();
        ED_P_CIVAMAR->setText(Permar());
        double margine = 0;
        // The lookup is done for the code and its description; the rate is not used further.
        Codice_iva(ED_P_CIVAMAR, LB_D_IVAMAR, false, margine);
        ED_P_CIVAVEN->setReadOnly(true);
        BTR_IVAVEN->setVisible(false);
        if (numero_usato > 0)
            Carica_permuta(numero_usato, t.data);
    }
    return true;
}

// Rebuilds the trade-in page from the stock movement saved with the invoice. The movement tables
// are local, opened just for this reading.
void Fonti_gesfat::Carica_permuta(int numero, const QDate &data)
{
    Documento_fattura &m = f.Documento();
    Tabella movmag(QStringLiteral("MOVMAG")), movdet(QStringLiteral("MOVDET")), totfat(QStringLiteral("TOTFAT"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&movmag, &movdet, &totfat}, {}, catalogo, true))
        return;
    Tabella &mt = m.Tabella_di(QStringLiteral("MEZZITEL"));
    const Permuta_salvata s =
        Trova_permuta_salvata(movmag, movdet, m.Tabella_di(QStringLiteral("MEZZI")), mt, totfat, numero, data);
    // With no line found there is no stored trade-in, so the number is dropped and the page keeps
    // its defaults.
    if (s.riga == 0) {
        Numero_usato = 0;
        return;
    }
    Permuta_caricata = s;
    movdet.Go(s.riga);
    ED_P_CODICE->setText(movdet.GetTrimString("ARTICOLO").toUpper());
    ED_P_DESC->setText(movdet.GetTrimString("DESC"));
    ED_P_TELAIO->setText(movdet.GetTrimString("TELAIO").toUpper());
    ED_P_CIVAACQ->setText(movdet.GetTrimString("IVA").toUpper());
    imposta_prezzo(AE_P_COSTO, movdet.GetDouble("PREZZO"));
    // The line can exist without its movement; in that case deposit, document number and date are
    // left alone.
    if (s.movimento > 0) {
        movmag.Go(s.movimento);
        CB_P_DEPOSITO->setCurrentIndex(movmag.GetInteger("DEP_ENTRA"));
        AE_P_NUMERO->setValue(movmag.GetInteger("N_DOCUMENT"));
        ME_P_DATA->setDate(movmag.GetDate("DATA_DOC"));
    }
    // An unknown code is reported and still shown, so the user sees what was stored.
    if (!ED_P_CIVAACQ->text().isEmpty() && !Codice_iva(ED_P_CIVAACQ, LB_D_IVAACQ, false, Aliquota_acquisto_permuta))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva ") + ED_P_CIVAACQ->text() +
                         QStringLiteral(" di Acquisto Permuta errato o inesistente."));
    Rec_mezzo_permuta = s.mezzo;
    Rec_telaio_permuta = s.telaio;
    // The frame's record adds the vehicle data, the resale prices and the C/Vendita choice that
    // the movement line does not give.
    if (Rec_telaio_permuta > 0) {
        mt.Go(Rec_telaio_permuta);
        Mostra_telaio(mt);
        ED_P_CIVAVEN->setText(mt.GetTrimString("ALIQUOTA").toUpper());
    }
    if (!ED_P_CIVAVEN->text().isEmpty() && !Codice_iva(ED_P_CIVAVEN, LB_D_IVAVEN, false, Aliquota_vendita_permuta))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva ") + ED_P_CIVAVEN->text() +
                         QStringLiteral(" di Vendita Permuta errato"));
    // Decided after Mostra_telaio, which sets the C/Vendita choice tested here.
    const bool spento = ED_P_CIVAACQ->text() != Esecarusa() || CB_CVEND->currentIndex() == 1;
    // Number and date are saved first because AttivaFatturaAcquisto overwrites them: a stored
    // number 57 would turn into the proposed 1. They are put back only when the document is on and
    // has a number.
    const int numero_acquisto = int(AE_P_NUMERO->value());
    const QDate data_acquisto = ME_P_DATA->date();
    AttivaFatturaAcquisto(spento);
    if (!spento && numero_acquisto > 0) {
        AE_P_NUMERO->setValue(numero_acquisto);
        ME_P_DATA->setDate(data_acquisto);
    }
}

// Creates an invoice for packaging from a text prepared by the caller. The form is emptied before
// the arguments are checked, so a refused call still ends with an empty invoice.
void Fonti_gesfat::Genera_Fattura_Imballi(int mmcc, int ssss, const QString &testo)
{
    Documento_fattura &m = f.Documento();
    f.Azzera_variabili(true);
    if (testo.trimmed().isEmpty() || mmcc <= 0 || ssss <= 0 || Causale_imballi <= 0)
        return;
    f.AE_CODCAUSA->setValue(Causale_imballi);
    // A causal that is not accepted ends the creation, and the form is emptied again so that
    // nothing half filled remains.
    if (!f.Dati_causale(Causale_imballi)) {
        f.Azzera_variabili(true);
        return;
    }
    f.AE_MMCC->setValue(mmcc);
    f.AE_SSSS->setValue(ssss);
    // As if the account were typed: one not on file opens the customers.
    f.Uscita_campo(f.AE_SSSS);
    // Leaving the account field may have ended without a customer, for instance when the list was
    // closed, so both causal and customer are checked before lines are written.
    if (m.causale.codice <= 0 || m.cliente.record == 0) {
        f.Azzera_variabili(true);
        return;
    }
    m.testata.mmcc = mmcc;
    m.testata.ssss = ssss;
    // The lines are written with the grid detached, and the totals are brought up to date once it
    // is attached again.
    f.DBG_FAT->attachTable(nullptr);
    {
        ui::BusyCursor attesa;
        Righe_imballi(m, a, testo, Commenti_imballi, Mmcc_imballi, Ssss_imballi);
    }
    f.DBG_FAT->attachTable(&m.Buffer());
    f.Aggiorna_totali();
}

} // namespace vorn
