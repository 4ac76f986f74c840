// The vehicle frame page of the stock-movement form (F7 on a vehicle line):
// the frame record of MEZZITEL shown and edited on its own page, locked
// while the page is open and written at once by " Conferma", outside the
// movement's save; the line keeps only its description in step. A page
// tab leaves it as " Annulla" does.

#include "documents/comune/griglia_righe.h"
#include "documents/magazzino/u_gesmov.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace vorn {

namespace {
// This xBase expression and the SQL text after it describe one choice of VAT codes: ACC4 of V or
// blank, INDETRA zero, and a code present. The lookup gets both, so a condition changed in one has
// to be changed in the other. A blank ACC4 is a space in the xBase form and NULL in the SQL one.
const QString kFiltroIva =
    QStringLiteral("(UPPER(ACC4)=\"V\" .OR. UPPER(ACC4)=\" \") .AND. INDETRA=0 .AND. NOT EMPTY(CODICE)");
const QString kFiltroIvaSql =
    QStringLiteral("(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND INDETRA=0 AND (CODICE IS NOT NULL)");

// A two-code edit pair shows 0 as empty.
void Mostra_codici(ui::AlignEdit *mmcc, ui::AlignEdit *ssss, int a, int b)
{
    mmcc->setText(Intero_o_vuoto(a));
    ssss->setText(Intero_o_vuoto(b));
}
} // namespace

// Builds the page once, hidden, and hooks its buttons and the page control to the frame methods.
// The small lambdas create a row and store its widget in the member passed by reference, so a
// member is usable only after its own row has been built.
void TFM_GESMOV::Crea_pagina_telaio()
{
    dxTS_TELAIO = new QWidget;
    dxTS_TELAIO->setObjectName(QStringLiteral("dxTS_TELAIO"));
    auto *tutto = new QVBoxLayout(dxTS_TELAIO);
    auto *colonne = new QHBoxLayout;
    tutto->addLayout(colonne);
    // The vehicle on the left, owner, prices and accounts on the right.
    auto *f = new QFormLayout, *g = new QFormLayout;
    colonne->addLayout(f);
    colonne->addLayout(g);
    QWidget *p = dxTS_TELAIO;
    const auto testo = [&](QLineEdit *&e, const char *nome, const char *titolo, int lunghezza, QFormLayout *l) {
        e = Riga_testo(l, p, nome, titolo, lunghezza);
    };
    const auto numero = [&](ui::AlignEdit *&e, const char *nome, const char *titolo, int decimali, QFormLayout *l) {
        e = Riga_numero(l, p, nome, titolo, decimali);
    };
    // A lookup button on its own row under the field it fills.
    const auto ricerca = [&](QPushButton *&b, const char *nome, const char *suggerimento, QFormLayout *l) {
        b = new QPushButton(QStringLiteral("..."), p);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        // Without focus the button leaves the cursor in the edit when clicked, so the click alone
        // causes no field exit; Ricerca_telaio runs that exit itself.
        b->setFocusPolicy(Qt::NoFocus);
        l->addRow(QString(), b);
        // The reference parameter is captured as a copy of the pointer, so this connection has to
        // come after the button has been created and assigned.
        QObject::connect(b, &QPushButton::clicked, this, [this, b] { Ricerca_telaio(b); });
    };
    const auto si_no = [&](ui::ComboBox *&c, const char *nome, const char *titolo) {
        // The order of the two choices matters: index 0 is No and index 1 is Si, and both loading
        // and confirming turn the index straight into the stored 0 or 1.
        c = Riga_scelta(f, p, nome, titolo, {QStringLiteral("No"), QStringLiteral("Si")});
    };
    testo(ED_MTELAIO, "ED_MTELAIO", "Telaio", 20, f);
    // The frame code is shown only. It is filled apart from the other texts and is missing from
    // Testi_telaio, so the confirm does not write it back.
    ED_MTELAIO->setReadOnly(true);
    testo(ED_MDESC, "ED_MDESC", "Descrizione", 45, f);
    testo(ED_NOTE, "ED_NOTE", "Note", 100, f);
    testo(ED_MMARCA, "ED_MMARCA", "Marca", 15, f);
    testo(ED_MMODELLO, "ED_MMODELLO", "Modello", 15, f);
    testo(ED_MCOLORE, "ED_MCOLORE", "Colore", 10, f);
    numero(AE_MCILINDRATA, "AE_MCILINDRATA", "Cilindrata", 0, f);
    numero(AE_MANNO, "AE_MANNO", "Anno prod.", 0, f);
    numero(AE_MKM, "AE_MKM", "Km", 0, f);
    testo(ED_MTARGA, "ED_MTARGA", "Targa", 10, f);
    testo(ED_MMOTORE, "ED_MMOTORE", "Motore", 20, f);
    numero(AE_MMMCC, "AE_MMMCC", "Proprietario", 0, g);
    // An empty title marks the second half of a code pair, which belongs to the row above it.
    numero(AE_MSSSS, "AE_MSSSS", "", 0, g);
    ricerca(BTR_CLIENTETEL, "BTR_CLIENTETEL", "Ricerca il Cliente", g);
    testo(ED_MPROPRIETA, "ED_MPROPRIETA", "Proprietario", 30, g);
    testo(ED_MINDIRIZZO, "ED_MINDIRIZZO", "Indirizzo", 30, g);
    testo(ED_MCAP, "ED_MCAP", "C.a.p.", 5, g);
    testo(ED_MLOCALITA, "ED_MLOCALITA", "Località", 25, g);
    testo(ED_MPROVINCIA, "ED_MPROVINCIA", "Provincia", 2, g);
    testo(ED_MCOD_PARTIV, "ED_MCOD_PARTIV", "P.Iva", 11, g);
    testo(ED_MCOD_FISCAL, "ED_MCOD_FISCAL", "C.Fiscale", 16, g);
    testo(ED_MDOCUMENTO, "ED_MDOCUMENTO", "Documento", 30, g);
    testo(ED_MCITTADINAN, "ED_MCITTADINAN", "Cittadinanza", 30, g);
    testo(ED_MNATOA, "ED_MNATOA", "Nato a", 30, g);
    ME_MNATOIL = Riga_data(g, p, "ME_MNATOIL", "Data di nascita");
    ME_MDATAINCINI = Riga_data(g, p, "ME_MDATAINCINI", "Conferimento di Incarico. Validità dal");
    ME_MDATAINCFIN = Riga_data(g, p, "ME_MDATAINCFIN", "al");
    numero(AE_MPREZZORIC, "AE_MPREZZORIC", "Prezzo richiesto", 2, g);
    numero(AE_MPREZZOTRA, "AE_MPREZZOTRA", "Trattabilità", 2, g);
    numero(AE_MPREZZO, "AE_MPREZZO", "Prezzo Iva escl.", 2, g);
    numero(AE_MPREZZOLOR, "AE_MPREZZOLOR", "Prezzo Ivato", 2, g);
    numero(AE_MCOSTOALT, "AE_MCOSTOALT", "Altro costo", 2, g);
    si_no(CB_USATO, "CB_USATO", "Usato");
    si_no(CB_KMZERO, "CB_KMZERO", "Km zero");
    si_no(CB_CESPO, "CB_CESPO", "C/Esp.ne");
    si_no(CB_CVEND, "CB_CVEND", "C/Vendita");
    testo(ED_ALIQUOTA, "ED_ALIQUOTA", "Codice IVA", 4, f);
    ricerca(BTR_ALIQUOTA, "BTR_ALIQUOTA", "Ricerca il codice iva", f);
    LB_D_ALIQUOTA = Riga_etichetta(f, p, "LB_D_ALIQUOTA");
    numero(AE_MMCC_FOR, "AE_MMCC_FOR", "Fornitore", 0, g);
    numero(AE_SSSS_FOR, "AE_SSSS_FOR", "", 0, g);
    ricerca(BTR_MCSSFOR, "BTR_MCSSFOR", "Ricerca il fornitore", g);
    LB_D_MCSS_FOR = Riga_etichetta(g, p, "LB_D_MCSS_FOR");
    numero(AE_MMCC_RICAV, "AE_MMCC_RICAV", "Cod.Ricavi", 0, g);
    numero(AE_SSSS_RICAV, "AE_SSSS_RICAV", "", 0, g);
    ricerca(BTR_MCSSRICAV, "BTR_MCSSRICAV", "Ricerca il codice contabile\r\nrelativo ai ricavi", g);
    LB_D_MCSS_RICAV = Riga_etichetta(g, p, "LB_D_MCSS_RICAV");
    // Input lengths of the numbers (a price's comma and decimals count in them).
    for (auto [e, lunghezza] :
         {std::pair{AE_MMMCC, 4}, std::pair{AE_MSSSS, 4}, std::pair{AE_MPREZZORIC, 15}, std::pair{AE_MPREZZOTRA, 15},
          std::pair{AE_MPREZZOLOR, 15}, std::pair{AE_MPREZZO, 15}, std::pair{AE_MCOSTOALT, 15},
          std::pair{AE_MCILINDRATA, 4}, std::pair{AE_MANNO, 4}, std::pair{AE_MKM, 6}, std::pair{AE_MMCC_FOR, 4},
          std::pair{AE_SSSS_FOR, 4}, std::pair{AE_MMCC_RICAV, 4}, std::pair{AE_SSSS_RICAV, 4}})
        e->setMaxLength(lunghezza);
    auto *tasti = new QHBoxLayout;
    BT_CONFERMATEL = new QPushButton(QStringLiteral("Conferma"), dxTS_TELAIO);
    BT_CONFERMATEL->setObjectName(QStringLiteral("BT_CONFERMATEL"));
    BT_ESCETEL = new QPushButton(QStringLiteral("Annulla"), dxTS_TELAIO);
    BT_ESCETEL->setObjectName(QStringLiteral("BT_ESCETEL"));
    tasti->addWidget(BT_CONFERMATEL);
    tasti->addWidget(BT_ESCETEL);
    tasti->addStretch(1);
    tutto->addLayout(tasti);
    tutto->addStretch(1);
    QObject::connect(BT_CONFERMATEL, &QPushButton::clicked, this, [this] { BT_CONFERMATELClick(); });
    QObject::connect(BT_ESCETEL, &QPushButton::clicked, this, [this] { BT_ESCETELClick(); });
    QObject::connect(TB_TELAIO, &QPushButton::clicked, this, [this] { TB_TELAIOClick(); });
    PC_DOCUMENTO->addPage(dxTS_TELAIO, QStringLiteral("Telaio"));
    // The page stays hidden until TB_TELAIOClick has locked and loaded a frame.
    PC_DOCUMENTO->setPageVisible(dxTS_TELAIO, false);
    // Left by a page tab: the frame let go unwritten, the page hidden.
    auto cambio = PC_DOCUMENTO->onChanging;
    // The handler already installed is kept in the capture and called last, so its answer still
    // decides whether the page may change. The release below runs only while Pagina_laterale is
    // set, and moves to dxTS_ORDINE or dxTS_DDT skip it, leaving the frame's lock and state as
    // they are.
    PC_DOCUMENTO->onChanging = [this, cambio](QWidget *da, QWidget *a) {
        if (da == dxTS_TELAIO && Pagina_laterale && a != dxTS_ORDINE && a != dxTS_DDT) {
            m_mov->Tabella_di(QStringLiteral("MEZZITEL")).Unlock(0);
            m_telaio = {};
            Stato_ritorno_corpo();
            Pagina_laterale = false;
        }
        return cambio ? cambio(da, a) : true;
    };
    auto cambiata = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        // The page is hidden only once another page is current and no side page is open. While
        // Pagina_laterale is set its tab remains.
        if (pagina != dxTS_TELAIO && !Pagina_laterale)
            PC_DOCUMENTO->setPageVisible(dxTS_TELAIO, false);
        if (cambiata)
            cambiata(pagina);
    };
}

// Opens the page for the current line in a fixed order: lock the MEZZITEL record, reread it, fill
// the edits and m_telaio, look up the names, then show the page. A line without a frame, or a
// frame that cannot be locked, ends with the status text given back and no page.
void TFM_GESMOV::TB_TELAIOClick()
{
    Movimento_magazzino &m = *m_mov;
    // F7 in the grid calls this method too, so the conditions are checked here: no cell being
    // edited, no side page already open, and the button in view.
    if (DBG_MOV->editorOpen() || Pagina_laterale || TB_TELAIO->isHidden())
        return;
    Tabella &b = m.Buffer();
    const uint32_t riga = DBG_MOV->currentRecNo();
    if (riga == 0 || riga > b.RecCount())
        return;
    b.Go(riga);
    // A negative RECTEL is brought to 0 before the cast. Cast directly, -1 would become 4294967295
    // and pass for a record number instead of meaning no frame.
    const uint32_t record = uint32_t(std::max(0, b.GetInteger("RECTEL")));
    Tabella &tel = m.Tabella_di(QStringLiteral("MEZZITEL"));
    const QString stato = SB_INFO->panelText(0);
    std::optional<ui::BusyCursor> attesa;
    attesa.emplace();
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Telaio in corso ..."));
    // When the frame opens, this lock lasts until the page is confirmed, cancelled or left by a
    // tab, so each of those ways out has to release it.
    if (record == 0 || !Blocca_record(tel, record)) {
        tel.Unlock(0);
        attesa.reset();
        SB_INFO->setPanelText(0, stato);
        return;
    }
    m_telaio = {};
    m_telaio.record = record;
    // The line's number is kept because the confirm writes the description back to this line,
    // whatever record the buffer stands on by then.
    m_telaio.riga = riga;
    // This is the line's description, not the frame's. The confirm compares the typed text with it
    // to decide whether the line must change.
    m_telaio.descrizione = b.GetTrimString("DESC");
    // The record is read again only now that the lock is held; values read earlier could have been
    // changed by another station before the lock was obtained.
    tel.Refresh();
    tel.Go(record);
    ED_MTELAIO->setText(tel.GetTrimString("TELAIO"));
    for (auto [e, campo] : Testi_telaio())
        e->setText(tel.GetTrimString(campo));
    for (auto [e, campo] : {std::pair{ME_MNATOIL, "NATOIL"}, std::pair{ME_MDATAINCINI, "DATAINCINI"},
                            std::pair{ME_MDATAINCFIN, "DATAINCFIN"}})
        e->setDate(tel.GetDate(campo));
    for (auto [e, campo] :
         {std::pair{AE_MPREZZORIC, "PREZZORIC"}, std::pair{AE_MPREZZOTRA, "PREZZOTRA"},
          std::pair{AE_MPREZZOLOR, "PREZZOLOR"}, std::pair{AE_MPREZZO, "PREZZO"}, std::pair{AE_MCOSTOALT, "COSTOALT"}})
        e->setText(Decimale_o_vuoto(tel.GetDouble(campo)));
    for (auto [e, campo] :
         {std::pair{AE_MCILINDRATA, "CILINDRATA"}, std::pair{AE_MANNO, "ANNO"}, std::pair{AE_MKM, "KM"}})
        e->setText(Intero_o_vuoto(tel.GetLong(campo)));
    // Only a stored 1 shows as Si; anything else shows as No and is written back as 0 on confirm.
    for (auto [c, campo] : {std::pair{CB_USATO, "USATO"}, std::pair{CB_KMZERO, "KMZERO"}, std::pair{CB_CESPO, "CESPO"},
                            std::pair{CB_CVEND, "CVEND"}})
        c->setCurrentIndex(tel.GetInteger(campo) == 1 ? 1 : 0);
    // The three code pairs live in m_telaio beside their edits. Uscita_campo_telaio compares typed
    // codes with these values, and the confirm saves these values, not the text of the edits.
    m_telaio.mmcc = tel.GetInteger("MMCC");
    m_telaio.ssss = tel.GetInteger("SSSS");
    m_telaio.mmcc_for = tel.GetInteger("MMCC_FOR");
    m_telaio.ssss_for = tel.GetInteger("SSSS_FOR");
    m_telaio.mmcc_ricav = tel.GetInteger("MMCC_RICAV");
    m_telaio.ssss_ricav = tel.GetInteger("SSSS_RICAV");
    Mostra_codici(AE_MMMCC, AE_MSSSS, m_telaio.mmcc, m_telaio.ssss);
    Mostra_codici(AE_MMCC_FOR, AE_SSSS_FOR, m_telaio.mmcc_for, m_telaio.ssss_for);
    Mostra_codici(AE_MMCC_RICAV, AE_SSSS_RICAV, m_telaio.mmcc_ricav, m_telaio.ssss_ricav);
    // VAT description and rate, the names of the accounts.
    Tabella &iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
    Codice_cercato aliquota{.codice = ED_ALIQUOTA->text(), .tabella = &iva};
    Cerca_codice_iva(aliquota);
    LB_D_ALIQUOTA->setText(aliquota.descrizione.trimmed());
    // The rate is stored for later price changes only. Opening the page does not call
    // Prezzi_telaio, so the net and gross prices appear as stored even if they do not match at
    // this rate.
    m_telaio.aliquota = Aliquota_iva(iva, ED_ALIQUOTA->text());
    // An account of type P is searched with both party tables at hand, while the supplier below
    // needs only FORNITOR.
    Conto_cercato ricavi{.clienti = &m.Tabella_di(QStringLiteral("CLIENTI")),
                         .fornitor = &m.Tabella_di(QStringLiteral("FORNITOR")),
                         .mmcc = m_telaio.mmcc_ricav,
                         .ssss = m_telaio.ssss_ricav,
                         .tipo = QStringLiteral("P")};
    Trova_conto(ricavi);
    LB_D_MCSS_RICAV->setText(ricavi.nome.trimmed());
    Conto_cercato fornitore{.fornitor = &m.Tabella_di(QStringLiteral("FORNITOR")),
                            .mmcc = m_telaio.mmcc_for,
                            .ssss = m_telaio.ssss_for,
                            .tipo = QStringLiteral("F")};
    Trova_conto(fornitore);
    LB_D_MCSS_FOR->setText(fornitore.nome.trimmed());
    // An owner who is a customer shows the customer's current data.
    if (m_telaio.mmcc > 0 && m_telaio.ssss > 0) {
        Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
        // Seek searches the order in force, so order 1 is chosen first; its key is the two codes
        // joined, each built to width 4. An owner not found among the customers keeps the data
        // stored on the frame.
        clienti.SetOrder(1);
        if (clienti.Seek(Numero_con_spazi(m_telaio.mmcc, 4) + Numero_con_spazi(m_telaio.ssss, 4)))
            Dati_ClienteTelaio(clienti.RecNo());
    }
    // The lookups moved the party's table.
    Record_partner();
    // The starting prices are read from the edits, just as Prezzi_telaio reads them, so leaving a
    // price untouched compares equal and recalculates nothing.
    m_telaio.netto = Stringa_in_numero(AE_MPREZZO->text());
    m_telaio.lordo = Stringa_in_numero(AE_MPREZZOLOR->text());
    // From here the page counts as open: a second F7 returns at once, and leaving by a tab
    // releases the frame.
    Pagina_laterale = true;
    attesa.reset();
    SB_INFO->setPanelText(0, stato);
    PC_DOCUMENTO->setPageVisible(dxTS_TELAIO, true);
    PC_DOCUMENTO->setCurrentPage(dxTS_TELAIO);
    Stato_pagina_laterale(QStringLiteral(" Modifica dati Telaio"));
    ED_MDESC->setFocus();
}

// Copies a customer's codes and personal data into the owner fields, both when the page opens and
// when an owner is chosen. Nothing is stored until the confirm, but a confirm after merely opening
// the page does save the customer's current data over the frame's old copy.
void TFM_GESMOV::Dati_ClienteTelaio(uint32_t record)
{
    Tabella &c = m_mov->Tabella_di(QStringLiteral("CLIENTI"));
    c.Refresh();
    c.Go(record);
    if (c.Eof())
        return;
    m_telaio.mmcc = c.GetInteger("MMCC");
    m_telaio.ssss = c.GetInteger("SSSS");
    AE_MMMCC->setText(QString::number(m_telaio.mmcc));
    AE_MSSSS->setText(QString::number(m_telaio.ssss));
    // A column that the customer table does not have gives an empty edit instead of a read from a
    // missing field.
    for (auto [e, campo] : {std::pair{ED_MPROPRIETA, "RAG_SOC"}, std::pair{ED_MINDIRIZZO, "INDIRIZZO"},
                            std::pair{ED_MLOCALITA, "LOCALITA"}, std::pair{ED_MPROVINCIA, "PROVINCIA"},
                            std::pair{ED_MCAP, "CAP"}, std::pair{ED_MNATOA, "LOCANA"},
                            std::pair{ED_MCOD_PARTIV, "COD_PARTIV"}, std::pair{ED_MCOD_FISCAL, "COD_FISCAL"}})
        e->setText(c.FieldNum(campo) > 0 ? c.GetTrimString(campo) : QString());
    ME_MNATOIL->setDate(c.FieldNum("DATANA") > 0 ? c.GetDate("DATANA") : QDate());
    // With a customer causal the movement's party is itself a CLIENTI record, and the Go above has
    // moved that table away from it.
    if (m_mov->causale.cli_for == u"C")
        Record_partner();
}

// Mode 1 follows an exit from the net price, mode 2 from the gross one, mode 3 a change of VAT
// code. At a rate of 22, a net price of 100,00 gives a gross of 122,00, and a gross of 122,00
// gives back 100,00.
void TFM_GESMOV::Prezzi_telaio(int modo)
{
    // The net and gross prices of the frame kept in step at its VAT rate.
    const double aliquota = m_telaio.aliquota;
    double netto = Stringa_in_numero(AE_MPREZZO->text()), lordo = Stringa_in_numero(AE_MPREZZOLOR->text());
    const auto da_netto = [&] { lordo = Arrotonda(2, netto + Calcola_percentuale(2, netto, aliquota)); };
    const auto da_lordo = [&] { netto = Scorporo_iva(2, lordo, aliquota, 0); };
    // A price is carried over only if it really changed, because the two roundings do not always
    // return to the start. At 22 a gross of 100,01 gives a net of 81,98, and recalculating from
    // that net would give 100,02; merely passing through the net field must not alter the gross
    // typed.
    if (modo == 1 && netto != m_telaio.netto)
        da_netto();
    else if (modo == 2 && lordo != m_telaio.lordo)
        da_lordo();
    else if (modo == 3) {
        // On a new rate the net price leads and the gross follows: net 100,00 going from 22 to 10
        // changes the gross from 122,00 to 110,00. The gross leads only when there is no net. At
        // rate zero the gross takes the net, and a gross without a net stays as it is.
        if (netto != 0 && aliquota > 0)
            da_netto();
        else if (lordo != 0 && aliquota > 0)
            da_lordo();
        else if (aliquota == 0 && netto != 0)
            lordo = netto;
    }
    AE_MPREZZO->setText(Arrotonda_testo(2, netto));
    AE_MPREZZOLOR->setText(Arrotonda_testo(2, lordo));
    // The values just shown become the new basis of comparison, so the price derived here is not
    // taken for a typed change when its own field is left.
    m_telaio.netto = netto;
    m_telaio.lordo = lordo;
}

void TFM_GESMOV::Ricerca_telaio(QPushButton *b)
{
    if (!PC_DOCUMENTO->pageVisible(dxTS_TELAIO) || m_telaio.record == 0)
        return;
    // The field's own exit, with its list opened at once.
    QWidget *campo = b == BTR_CLIENTETEL  ? static_cast<QWidget *>(AE_MSSSS)
                     : b == BTR_MCSSFOR   ? static_cast<QWidget *>(AE_SSSS_FOR)
                     : b == BTR_MCSSRICAV ? static_cast<QWidget *>(AE_SSSS_RICAV)
                                          : static_cast<QWidget *>(ED_ALIQUOTA);
    // While this flag is set, Uscita_campo_telaio skips its shortcuts for empty and unchanged
    // codes and goes to the list. It gets the second edit of a pair, because leaving the first one
    // only resets the pair and never searches. The flag is cleared right after, so that ordinary
    // exits go back to checking what was typed.
    m_lista_telaio = true;
    Uscita_campo_telaio(campo);
    m_lista_telaio = false;
    // Nothing chosen leaves the supplier or account codes empty, focus on the first.
    if (b == BTR_MCSSFOR && AE_MMCC_FOR->text().trimmed().isEmpty())
        campo = AE_MMCC_FOR;
    else if (b == BTR_MCSSRICAV && AE_MMCC_RICAV->text().trimmed().isEmpty())
        campo = AE_MMCC_RICAV;
    campo->setFocus();
}

// Runs the check that belongs to the field just left and answers whether the widget is on this
// page. True therefore does not mean that the value was accepted, and fields without a check
// return it too.
bool TFM_GESMOV::Uscita_campo_telaio(QWidget *w)
{
    if (!dxTS_TELAIO || !dxTS_TELAIO->isAncestorOf(w))
        return false;
    Movimento_magazzino &m = *m_mov;
    // Besides what Dati_ClienteTelaio fills, this clears the citizenship and the mandate dates,
    // which that method leaves alone. The owner's codes are reset by the caller.
    const auto svuota_proprietario = [&] {
        for (QLineEdit *e : {ED_MPROPRIETA, ED_MINDIRIZZO, ED_MLOCALITA, ED_MPROVINCIA, ED_MCAP, ED_MNATOA,
                             ED_MCOD_PARTIV, ED_MCOD_FISCAL, ED_MCITTADINAN})
            e->clear();
        for (ui::DateEdit *e : {ME_MNATOIL, ME_MDATAINCINI, ME_MDATAINCFIN})
            e->clear();
    };
    // A pair of codes: the master code changed clears the rest; the pair
    // found shows its name, else its list opens.
    struct Coppia
    {
        ui::AlignEdit *mmcc, *ssss;
        // These refer to the fields of m_telaio, so a pair accepted or cleared here is at once
        // what the confirm will save.
        int &a, &b;
        // A null label marks the owner's pair, which has a set of personal data to clear instead
        // of a single name.
        QLabel *nome;
        QString tipo;
    };
    // Handles the three pairs in one way: leaving the first code only prepares the second, and
    // leaving the second searches the pair, opens a list if it is unknown, and stores the result.
    const auto pari = [&](Coppia c, QWidget *uscito) {
        const int mmcc = Stringa_in_intero(c.mmcc->text()), ssss = Stringa_in_intero(c.ssss->text());
        if (uscito == c.mmcc) {
            // With 12 and 345 stored, typing 13 in the first edit stores 13 and 0 and empties the
            // second, since 345 belonged under 12. The same 12 left unchanged touches nothing.
            if (mmcc != c.a || mmcc == 0) {
                c.a = mmcc;
                c.b = 0;
                c.ssss->clear();
                if (c.nome)
                    c.nome->clear();
                else
                    svuota_proprietario();
            }
            return;
        }
        // Both codes emptied by hand mean no party or account, so the name goes too and no list
        // opens. From the button, the same empty pair goes on to the list.
        if (mmcc == 0 && ssss == 0 && !m_lista_telaio) {
            c.a = c.b = 0;
            if (c.nome)
                c.nome->clear();
            else
                svuota_proprietario();
            return;
        }
        // An unchanged pair is not searched again. For an owner this also keeps personal data
        // corrected by hand, which Dati_ClienteTelaio would overwrite.
        if (mmcc > 0 && ssss > 0 && mmcc == c.a && ssss == c.b && !m_lista_telaio)
            return;
        Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
        Tabella &fornitor = m.Tabella_di(QStringLiteral("FORNITOR"));
        // Both tables go back where they were (the party's record).
        struct Torna_posizione
        {
            // The destructor puts the table back on each way out of the lambda, early returns
            // included, so a new return needs no code of its own.
            Tabella &t;
            uint32_t record;
            ~Torna_posizione()
            {
                // A table that stood on no valid record, such as past its end, is left where the
                // search put it.
                if (record > 0 && record <= t.RecCount())
                    t.Go(record);
            }
        } torna_clienti{clienti, clienti.RecNo()}, torna_fornitor{fornitor, fornitor.RecNo()};
        Conto_cercato conto{.clienti = &clienti, .fornitor = &fornitor, .mmcc = mmcc, .ssss = ssss, .tipo = c.tipo};
        // From the button the search is skipped and the record left at 0, so the list opens even
        // when the pair shown is a good one.
        int record = m_lista_telaio ? 0 : Trova_conto(conto);
        QString nome = conto.nome;
        int a = mmcc, b = ssss;
        if (record <= 0) {
            if (c.tipo == u"C")
                record = Apri_lista_clienti(clienti, QString(), mmcc, 1, ssss);
            else if (c.tipo == u"F")
                record = Apri_lista_fornitori(fornitor, QString(), mmcc, 1, ssss);
            else {
                Codice_contabile_scelto scelta{.clienti = &clienti,
                                               .fornitor = &fornitor,
                                               .mmcc = a,
                                               .ssss = b,
                                               .nome = nome,
                                               .tipo = QStringLiteral("P"),
                                               .titolo = QStringLiteral("Piano dei Conti"),
                                               .ordine_mancato = 0};
                // The chart of accounts hands back the codes and name in its own structure, so
                // they are copied from there. The customer and supplier lists return a record
                // number, and their codes are read from the table further down.
                record = Apri_lista_codici_contabili(scelta);
                a = scelta.mmcc;
                b = scelta.ssss;
                nome = scelta.nome;
            }
            if (record > 0 && c.tipo != u"P") {
                Tabella &t = c.tipo == u"C" ? clienti : fornitor;
                t.Go(uint32_t(record));
                a = t.GetInteger("MMCC");
                b = t.GetInteger("SSSS");
                nome = t.GetTrimString("RAG_SOC");
            }
        }
        // The owner's list closed without a choice keeps the owner, from
        // the button or from an unknown pair typed.
        if (record <= 0 && c.tipo == u"C")
            return;
        // Only the supplier and account pairs arrive here, the owner having returned above. A list
        // closed without a choice leaves no half pair behind: codes, edits and name are emptied
        // together.
        if (record <= 0) {
            c.a = c.b = 0;
            c.mmcc->clear();
            c.ssss->clear();
            if (c.nome)
                c.nome->clear();
            c.mmcc->setFocus();
            return;
        }
        if (c.tipo == u"C") {
            // The owner's codes and edits are all written by this call, so the common ending below
            // serves only the pairs that have a name label.
            Dati_ClienteTelaio(uint32_t(record));
            return;
        }
        c.a = a;
        c.b = b;
        Mostra_codici(c.mmcc, c.ssss, a, b);
        c.nome->setText(nome.trimmed());
    };
    if (w == AE_MMMCC || w == AE_MSSSS)
        pari({AE_MMMCC, AE_MSSSS, m_telaio.mmcc, m_telaio.ssss, nullptr, QStringLiteral("C")}, w);
    else if (w == AE_MMCC_FOR || w == AE_SSSS_FOR)
        pari({AE_MMCC_FOR, AE_SSSS_FOR, m_telaio.mmcc_for, m_telaio.ssss_for, LB_D_MCSS_FOR, QStringLiteral("F")}, w);
    else if (w == AE_MMCC_RICAV || w == AE_SSSS_RICAV)
        pari({AE_MMCC_RICAV, AE_SSSS_RICAV, m_telaio.mmcc_ricav, m_telaio.ssss_ricav, LB_D_MCSS_RICAV,
              QStringLiteral("P")},
             w);
    else if (w == ED_ALIQUOTA) {
        const QString codice = ED_ALIQUOTA->text().trimmed().toUpper();
        Tabella &iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
        Codice_cercato aliquota{.codice = codice,
                                .lista = true,
                                .tabella = &iva,
                                .filtro_xbase = kFiltroIva,
                                .filtro_sql = kFiltroIvaSql,
                                .controlla_prima = !m_lista_telaio};
        // An empty code typed by hand stops before the search and means no VAT code, while from
        // the button it goes on to the list. No code found or chosen has the same outcome: both
        // texts are cleared and the rate is 0.
        if ((codice.isEmpty() && !m_lista_telaio) || Cerca_codice_iva(aliquota) <= 0) {
            ED_ALIQUOTA->clear();
            LB_D_ALIQUOTA->clear();
            m_telaio.aliquota = 0;
        } else {
            ED_ALIQUOTA->setText(aliquota.codice_trovato.trimmed());
            LB_D_ALIQUOTA->setText(aliquota.descrizione.trimmed());
            // The rate is read from the record on which the search left TAB_IVA, so nothing may
            // move that table in between.
            m_telaio.aliquota = iva.GetDouble("ALIQUOTA");
        }
        // Reached with or without a code: after the code is cleared, the rate of 0 makes the gross
        // equal to a net price that is present.
        Prezzi_telaio(3);
    } else if (w == AE_MPREZZO) {
        Prezzi_telaio(1);
    } else if (w == AE_MPREZZOLOR) {
        Prezzi_telaio(2);
    }
    return true;
}

// Makes its checks before any write, so a refusal leaves the page open, the record locked and the
// typed data in place. After that it stores the frame, brings the line's description in step, and
// closes the page.
void TFM_GESMOV::BT_CONFERMATELClick()
{
    Movimento_magazzino &m = *m_mov;
    if (ED_MDESC->text().trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Specificare la Descrizione del Telaio"));
        ED_MDESC->setFocus();
        return;
    }
    if (m_telaio.record == 0) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Il Record del Telaio è uguale a Zero. Impossibile effettuare la conferma."));
        ED_MDESC->setFocus();
        return;
    }
    Tabella &tel = m.Tabella_di(QStringLiteral("MEZZITEL"));
    // The table is placed on the frame again because its position when the page opened cannot be
    // relied on after the time spent editing.
    tel.Go(m_telaio.record);
    for (auto [e, campo] : Testi_telaio())
        tel.ReplaceString(campo, e->text().trimmed());
    for (auto [e, campo] : {std::pair{ME_MNATOIL, "NATOIL"}, std::pair{ME_MDATAINCINI, "DATAINCINI"},
                            std::pair{ME_MDATAINCFIN, "DATAINCFIN"}})
        tel.ReplaceDate(campo, e->date());
    for (auto [e, campo] :
         {std::pair{AE_MPREZZORIC, "PREZZORIC"}, std::pair{AE_MPREZZOTRA, "PREZZOTRA"},
          std::pair{AE_MPREZZOLOR, "PREZZOLOR"}, std::pair{AE_MPREZZO, "PREZZO"}, std::pair{AE_MCOSTOALT, "COSTOALT"}})
        tel.ReplaceDouble(campo, Stringa_in_numero(e->text()));
    for (auto [e, campo] :
         {std::pair{AE_MCILINDRATA, "CILINDRATA"}, std::pair{AE_MANNO, "ANNO"}, std::pair{AE_MKM, "KM"}})
        tel.ReplaceLong(campo, Stringa_in_intero(e->text()));
    for (auto [c, campo] : {std::pair{CB_USATO, "USATO"}, std::pair{CB_KMZERO, "KMZERO"}, std::pair{CB_CESPO, "CESPO"},
                            std::pair{CB_CVEND, "CVEND"}})
        tel.ReplaceLong(campo, c->currentIndex() == 1 ? 1 : 0);
    // The codes come from m_telaio as Uscita_campo_telaio last left them, not from whatever text
    // the edits show.
    for (auto [campo, valore] :
         {std::pair{"MMCC", m_telaio.mmcc}, std::pair{"SSSS", m_telaio.ssss}, std::pair{"MMCC_FOR", m_telaio.mmcc_for},
          std::pair{"SSSS_FOR", m_telaio.ssss_for}, std::pair{"MMCC_RICAV", m_telaio.mmcc_ricav},
          std::pair{"SSSS_RICAV", m_telaio.ssss_ricav}})
        tel.ReplaceLong(campo, valore);
    // The commit comes while the record is still locked; Chiudi_pagina_telaio releases it only
    // afterwards, so no other station can lock the record halfway through the write.
    tel.Commit();
    Rileggi_dopo_commit(tel);
    // The line follows a description changed in more than case or blanks.
    if (ED_MDESC->text().trimmed().toUpper() != m_telaio.descrizione.trimmed().toUpper()) {
        // With "Vespa 50" on the line, typing "VESPA 50" leaves the line alone and "Vespa 125"
        // rewrites it. Only blanks at the ends are ignored; one added between words counts as a
        // change.
        Tabella &b = m.Buffer();
        b.Go(m_telaio.riga);
        b.ReplaceString("DESC", ED_MDESC->text().trimmed());
        b.Commit();
    }
    Chiudi_pagina_telaio();
}

// Nothing typed has reached the table yet, so cancelling needs only the common closing.
void TFM_GESMOV::BT_ESCETELClick()
{
    Chiudi_pagina_telaio();
}

// The common end of confirm and cancel: it releases the lock, forgets the frame, returns to the
// lines and refreshes grid and totals. After a confirm it must come last, because it empties
// m_telaio, which holds the record and line numbers the writes need.
void TFM_GESMOV::Chiudi_pagina_telaio()
{
    m_mov->Tabella_di(QStringLiteral("MEZZITEL")).Unlock(0);
    m_telaio = {};
    if (Pagina_laterale)
        Stato_ritorno_corpo();
    // Cleared before the page changes, otherwise the onChanging handler would take this for a tab
    // click and release the frame a second time.
    Pagina_laterale = false;
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    PC_DOCUMENTO->setPageVisible(dxTS_TELAIO, false);
    DBG_MOV->reload();
    Aggiorna_totali();
    DBG_MOV->setFocus();
}

// The one list that pairs text edits with MEZZITEL fields, used for both loading and saving, so an
// entry added here is read and written alike. It copies the member pointers at each call and is
// therefore of use only after Crea_pagina_telaio has created the edits.
std::vector<std::pair<QLineEdit *, const char *>> TFM_GESMOV::Testi_telaio() const
{
    return {std::pair{ED_MDESC, "DESC"},
            std::pair{ED_NOTE, "NOTE"},
            std::pair{ED_MPROPRIETA, "PROPRIETA"},
            std::pair{ED_MINDIRIZZO, "INDIRIZZO"},
            std::pair{ED_MCAP, "CAP"},
            std::pair{ED_MLOCALITA, "LOCALITA"},
            std::pair{ED_MPROVINCIA, "PROVINCIA"},
            std::pair{ED_MCOD_PARTIV, "COD_PARTIV"},
            std::pair{ED_MCOD_FISCAL, "COD_FISCAL"},
            std::pair{ED_MDOCUMENTO, "DOCUMENTO"},
            std::pair{ED_MCITTADINAN, "CITTADINAN"},
            std::pair{ED_MNATOA, "NATOA"},
            std::pair{ED_MMARCA, "MARCA"},
            std::pair{ED_MMODELLO, "MODELLO"},
            std::pair{ED_MCOLORE, "COLORE"},
            std::pair{ED_MTARGA, "TARGA"},
            std::pair{ED_MMOTORE, "MOTORE"},
            std::pair{ED_ALIQUOTA, "ALIQUOTA"}};
}

} // namespace vorn
