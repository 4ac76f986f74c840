// The contract form's promotions (BTR_PROMOZIONI on page F7) and the
// browsing of the stored contracts (TB_PREV, TB_NEXT).

#include "contracts/u_gescon.h"

#include "lib/archivi/archivi.h"
#include "lib/contratti/codici_iva_contratto.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/prezzi_contratto.h"
#include "lib/contratti/promozioni_contratto.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace vorn {

namespace {

// The index of the first promotion and scrappage rows among the charge rows.
constexpr int Prima_promozione = 6, Prima_rottamazione = 10;

} // namespace

// A verso of 0 counts as forward: just a negative value reaches TB_PREVClick.
void TFM_GESCON::Scorri(int verso)
{
    if (verso < 0)
        TB_PREVClick();
    else
        TB_NEXTClick();
}

void TFM_GESCON::TB_PREVClick()
{
    Scorri_contratto(-1);
}

void TFM_GESCON::TB_NEXTClick()
{
    Scorri_contratto(1);
}

// Steps one record in order 1 and wraps at both ends. The contract found is not loaded by its
// record: its number, date and causal go into the controls and Dati_causale loads it from there,
// the way a typed key is loaded.
void TFM_GESCON::Scorri_contratto(int verso)
{
    Contratto_vendita &c = Contratto();
    Tabella &t = c.Tabella_di(QStringLiteral("CONTRATT"));
    // The walk starts from the contract on the form, not from wherever other code left the table.
    // With 0 there is no such contract and the skip starts from the table's present position.
    const uint32_t record = c.Record();
    t.Refresh();
    t.SetOrder(1);
    if (record > 0)
        t.Go(record);
    t.Skip(verso);
    // Back from the first contract goes to the last, forward from the last goes to the first.
    if (verso < 0 && t.Bof())
        t.GoBottom();
    else if (verso > 0 && t.Eof())
        t.GoTop();
    // Still at the end after the wrap means that the order has no record to stand on, so the form
    // is cleared instead of read.
    if (t.Eof()) {
        Mostra_messaggio(QStringLiteral("Attenzione ! Archivio Contratti vuoto."));
        Azzera_variabili(true);
        return;
    }
    // The three key values are copied out before the clearing, because the controls are filled
    // from them afterwards.
    const int numero = t.GetInteger("NUMERO");
    const QDate data = t.GetDate("DATA");
    const int causale = t.GetInteger("CODCAUSA");
    Azzera_variabili_np();
    AE_NUMERO->setText(Intero_o_vuoto(numero));
    ME_DATA->setDate(data);
    AE_CODCAUSA->setText(Intero_o_vuoto(causale));
    // A record whose number shows as blank cannot be loaded by its key and is treated like an
    // empty archive.
    if (AE_NUMERO->text().trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Archivio Contratti vuoto"));
        Azzera_variabili(true);
        return;
    }
    Dati_causale(false);
    // If the key did not bring a contract in, the form is cleared rather than left with a number
    // and a date that belong to nothing loaded.
    if (!Contratto().Caricato())
        Azzera_variabili(true);
}

// Fills the lines' popup menu, then adds the promotions button to the LMDGB_PRO1 box. The menu
// comes first, so it is complete even when the box or its grid layout is not there and the method
// returns early.
void TFM_GESCON::Costruisci_promozioni()
{
    // The lines' popup menu: each item sends its key to the grid.
    Voci_inizio_righe();
    MENU_RIGHE->addSeparator();
    // A contract's allowed row kinds are always "AV": Ctrl+K and Ctrl+A
    // always act.
    Voci_listini_catalogo();
    Voci_menu({{"MENU_61", "CTRL+A - Ricerca gli Articoli Alternativi", Qt::Key_A, Qt::ControlModifier}, {}});
    Voci_selezione_lavagna(false);
    MENU_RIGHE->addSeparator();
    Voce_annulla();

    auto *box = findChild<QGroupBox *>(QStringLiteral("LMDGB_PRO1"));
    auto *griglia = box ? qobject_cast<QGridLayout *>(box->layout()) : nullptr;
    if (!griglia)
        return;
    auto *b = new QPushButton(QStringLiteral("Promozioni"), box);
    b->setObjectName(QStringLiteral("BTR_PROMOZIONI"));
    b->setToolTip(QStringLiteral("Ricerca le Promozioni attive"));
    // A click leaves the keyboard focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    // Rows count from 0, so rowCount() is the first free row, below the existing ones.
    griglia->addWidget(b, griglia->rowCount(), 0, Qt::AlignLeft);
    QObject::connect(b, &QPushButton::clicked, this, [this] { BTR_PROMOZIONIClick(); });
}

// Offers the promotions for the model and date on the form, then copies the chosen one's codes,
// prices and accessories into the contract. Every way out passes through calcolivari, also when
// the work table is closed or nothing is chosen.
void TFM_GESCON::BTR_PROMOZIONIClick()
{
    Contratto_vendita &c = Contratto();
    Tabella &promoz = Tabella_promozioni("_PROMOZ");
    Tabella &promozio = Tabella_promozioni("PROMOZIO");
    if (!promoz.IsOpen()) {
        calcolivari();
        return;
    }
    // Rows of an earlier search go first, so the list holds just the offers for the present model
    // and date.
    promoz.Zap();
    for (const Promozione_offerta &o :
         Promozioni_del_modello(Tabella_promozioni("PROMOMEZ"), promozio, ED_MEZZO->text(), ME_DATA->date(),
                                [] { Togli_messaggio_in_coda(); })) {
        promoz.AppendBlank();
        promoz.ReplaceString("CODICE", o.codice);
        promoz.ReplaceString("DESC", o.descrizione);
        promoz.ReplaceString("DESC1", o.descrizione1);
        // PUNTA is the way back from a row of the list to the promotion's own record in PROMOZIO.
        promoz.ReplaceLong("PUNTA", int(o.record));
        promoz.Commit();
    }
    promoz.GoTop();
    Parametri_lista p;
    p.titolo = QStringLiteral("Promozioni");
    p.colonne = {{.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 100},
                 {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 250},
                 {.campo = QStringLiteral("DESC1"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 250}};
    const bool scelto = Apri_lista(promoz, p);
    const int punta = scelto ? promoz.GetInteger("PUNTA") : 0;
    // 0 stands for no choice. A pointer past the last record is refused too, before Go uses it.
    if (punta <= 0 || uint32_t(punta) > promozio.RecCount()) {
        calcolivari();
        return;
    }
    promozio.Go(uint32_t(punta));
    const QString promozione = promozio.GetTrimString("CODICE").toUpper();
    // All four codes, and the three below, are written even when blank, so none of an earlier
    // promotion's codes stays behind.
    for (int n = 1; n <= 4; ++n)
        Imposta_testo(QStringLiteral("ED_CODPRO%1").arg(n),
                      promozio.GetTrimString(QStringLiteral("CODPRO%1").arg(n).toLatin1().constData()).toUpper());
    for (int n = 1; n <= 3; ++n)
        Imposta_testo(QStringLiteral("ED_CODROT%1").arg(n),
                      promozio.GetTrimString(QStringLiteral("CODROT%1").arg(n).toLatin1().constData()));
    const QString agevolata = Testo(QStringLiteral("ED_IVA_AGE"));
    // Prices the code standing in one control and shows it on the charge row of that index. It
    // reads the control, not PROMOZIO, so the codes must be written before it runs.
    const auto riga = [&](int indice, const QString &campo, bool rottamazione) {
        Togli_messaggio_in_coda(); // input typed meanwhile is lost
        const Riga_promozione r =
            Prezzo_riga_promozione(c.Tabella_di(QStringLiteral("ARTVAR")), c.Tabella_di(QStringLiteral("TAB_IVA")),
                                   c.Tabella_di(QStringLiteral("TAB_MAG")), Testo(campo), agevolata, rottamazione);
        if (!r.messaggio.isEmpty())
            Mostra_messaggio(r.messaggio);
        Voce_contratto v;
        v.codice = r.codice;
        v.iva = r.iva;
        v.netto = r.importo;
        v.lordo = r.importo_ivato;
        // As the code's own amounts: no decimals forced, empty for 0.
        Mostra_voce(indice, v, true);
    };
    // n = 1 to 4 gives the charge rows 6 to 9; the scrappage loop below gives 10 to 12.
    for (int n = 1; n <= 4; ++n)
        riga(Prima_promozione + n - 1, QStringLiteral("ED_CODPRO%1").arg(n), false);
    for (int n = 1; n <= 3; ++n)
        riga(Prima_rottamazione + n - 1, QStringLiteral("ED_CODROT%1").arg(n), true);
    // The promotion's accessories replace the lines.
    QStringList avvisi;
    const bool accessori = Accessori_promozione(c, Tabella_promozioni("PROMOACC"), promozione, agevolata,
                                                Stato_salvataggio().record_cliente, avvisi);
    for (const QString &a : avvisi)
        Mostra_messaggio(a);
    // The grid and the accessory totals are refreshed when Accessori_promozione reports true;
    // otherwise they stay as they are.
    if (accessori) {
        DBG_CON->reload();
        Totali_accessori();
    }
    if (QWidget *w = Controllo(QStringLiteral("ED_CODPRO1")))
        w->setFocus();
    calcolivari();
}

} // namespace vorn

namespace vorn {

namespace {

// The price rows the concessional code moves: VAT code, code, amount
// without and with VAT.
struct Riga_iva_modulo
{
    // Names of form controls. codice is null for the list price, which has no article code; code
    // using the table must test it.
    const char *iva, *codice, *netto, *lordo;
};
constexpr Riga_iva_modulo Righe_iva[] = {
    {"ED_ALQLIS", nullptr, "AE_PREZZO", "AE_PREZZOLOR"},
    {"ED_ALQIMM", "ED_CODIMMLIB", "AE_IMPIMMLIB", "AE_IMPIMMLIBL"},
    {"ED_ALQTAR", "ED_CODTAR", "AE_IMPTAR", "AE_IMPTARL"},
    {"ED_ALQPAS", "ED_CODPAS", "AE_IMPPAS", "AE_IMPPASL"},
    {"ED_ALQPRO1", "ED_CODPRO1", "AE_IMPPRO1", "AE_IMPPRO1L"},
    {"ED_ALQPRO2", "ED_CODPRO2", "AE_IMPPRO2", "AE_IMPPRO2L"},
    {"ED_ALQPRO3", "ED_CODPRO3", "AE_IMPPRO3", "AE_IMPPRO3L"},
    {"ED_ALQPRO4", "ED_CODPRO4", "AE_IMPPRO4", "AE_IMPPRO4L"},
    {"ED_ALQROT1", "ED_CODROT1", "AE_IMPROT1", "AE_IMPROT1L"},
    {"ED_ALQROT2", "ED_CODROT2", "AE_IMPROT2", "AE_IMPROT2L"},
    {"ED_ALQROT3", "ED_CODROT3", "AE_IMPROT3", "AE_IMPROT3L"},
};

} // namespace

// Moves the price rows and the accessories to the concessional VAT code, or back to the standard
// one with indietro. The net amount is read for the calculation but not written back: on the form
// just the amount with VAT and the VAT code change.
void TFM_GESCON::ModificaCodiciIva(bool indietro)
{
    Contratto_vendita &c = Contratto();
    Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    Tabella &artvar = c.Tabella_di(QStringLiteral("ARTVAR"));
    const QString agevolata = Testo(QStringLiteral("ED_IVA_AGE")).trimmed().toUpper();
    for (const Riga_iva_modulo &n : Righe_iva) {
        Riga_iva_contratto r;
        r.iva = Testo(QString::fromLatin1(n.iva));
        r.netto = Stringa_in_numero(Testo(QString::fromLatin1(n.netto)));
        r.lordo = Stringa_in_numero(Testo(QString::fromLatin1(n.lordo)));
        // The standard code is looked up just on the way back, and for rows that have a VAT code:
        // from the article for a coded row, from the list price rule for the first one.
        if (indietro && !r.iva.trimmed().isEmpty())
            r.standard =
                n.codice ? Iva_standard_voce(artvar, Testo(QString::fromLatin1(n.codice))) : Iva_standard_listino();
        // A row that Cambia_iva_riga leaves alone keeps its controls exactly as typed.
        if (!Cambia_iva_riga(iva, r, indietro, agevolata))
            continue;
        Imposta_testo(QString::fromLatin1(n.lordo), Decimale_o_vuoto(r.lordo));
        Imposta_testo(QString::fromLatin1(n.iva), r.iva);
        if (!n.codice)
            Azzera_prezzo_applicato(r.iva);
    }
    // The accessories live in the contract's work buffer, not in controls, so they are changed
    // there after the rows above.
    Cambia_iva_accessori(c.Buffer(), c.Tabella_di(QStringLiteral("ARTICOLI")), artvar, iva, indietro, agevolata);
}

} // namespace vorn
