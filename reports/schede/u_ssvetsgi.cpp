/*
 * Gathers the invoices of a period into shipments, prints them by carrier and then offers a
 * fixed-width text file for each carrier. Esegui drives the run: Interroga walks FATTURE and fills
 * m_spedizioni, the print reads that list through Pipeline_righe, and Scrivi_file writes from the
 * same list. The text built by chiave decides both which invoices merge and the order of the list,
 * and the layout's groups and the file loop rely on that order. Several steps move the cursors of
 * the same customer and carrier tables, so each one positions them again before reading.
 * Azzera_variabili empties the list and must come last.
 */
#include "reports/schede/u_ssvetsgi.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/selezione_documenti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/nomi_file.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/scelta_file.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/scrittori/file_fisso.h"
#include "platform/report/pipeline.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"

#include <QApplication>

#include <map>

namespace vorn {

TFM_SSVETSGI *FM_SSVETSGI = nullptr;

namespace {

// The same filter in two dialects, both handed to Cerca_causale; a change to one must be made in
// the other. The six letters appear once more in Interroga, which applies them to the invoices
// themselves.
const QString kFiltro_xbase = QStringLiteral("UPPER(TIPO) $ \"FARDHK\" .AND. UPPER(CLI_FOR)=\"C\"");
const QString kFiltro_sql = QStringLiteral("(UPPER(TIPO) IN ('F','A','R','D','H','K')) AND UPPER(CLI_FOR)='C'");
const QString kSpedizioni = QStringLiteral(" Spedizioni ");

// The order is binding: Pipeline_righe adds its values by position, 26 for 26 names. A name
// inserted here without its value at the same place there would shift the columns after it. The
// layout and Pipeline_stampa look fields up by these names.
const QStringList kCampi{"CODVET", "NOMINATIVO", "MMCC", "SSSS", "CLIENTE", "DESTINATAR", "INDIRIZZO", "LOCALITA",
                         "COLLI", "PESO", "IMPCON", "RECCLI", "NFATA", "NFATB", "NUMFAT", "C_IND", "C_CAP", "C_LOC",
                         "C_PRO", "PAGAMENTO", "DESCPAG", "NUMERO",
                         // What the print shows on one line: the carrier's
                         // address and place, the customer's place and
                         // telephones.
                         "VETINDIRIZ", "VETLUOGO", "C_LUOGO", "TELEFONI"};

// Texts joined by sep, the empty ones left out.
QString unisci(const QStringList &parti, const QString &sep)
{
    // Leaving out blank parts avoids doubled separators: "20100", "" and "MI" joined by a blank
    // give "20100 MI".
    QStringList piene;
    for (const QString &p : parti)
        if (!p.trimmed().isEmpty())
            piene << p.trimmed();
    return piene.join(sep);
}

// The file's columns: invoices, customer codes, name and address, the
// delivery, packages, weight and amount, three blanks.
const std::vector<Colonna_fissa> &Piano_spedizioni()
{
    using T = Colonna_fissa::Tipo;
    // Texts may be cut to their width. The number columns do not set tronca, so a number that is
    // too long is reported through traboccato instead of losing digits.
    const auto testo = [](int w) { return Colonna_fissa{.larghezza = w, .tronca = true}; };
    // Only columns with decimals get the comma, so a weight of 12.5 in the column with three
    // decimals reads 12,500.
    const auto cifre = [](int w, int d) {
        return Colonna_fissa{.larghezza = w,
                             .tipo = T::Numero,
                             .allineamento = Allineamento_fisso::Destra,
                             .decimali = d,
                             .separatore = d ? QLatin1Char(',') : QChar()};
    };
    // Fifteen columns, 255 characters in a row. Riga_spedizione supplies its values by position,
    // so the two lists must change together. Being static, the plan is built on the first call and
    // the returned reference stays valid afterwards.
    static const std::vector<Colonna_fissa> piano{testo(38),
                                                  {.larghezza = 4,
                                                   .tipo = T::Numero,
                                                   .allineamento = Allineamento_fisso::Destra,
                                                   .riempimento = QLatin1Char('0')},
                                                  {.larghezza = 4,
                                                   .tipo = T::Numero,
                                                   .allineamento = Allineamento_fisso::Destra,
                                                   .riempimento = QLatin1Char('0')},
                                                  testo(30),
                                                  testo(30),
                                                  testo(5),
                                                  testo(25),
                                                  testo(2),
                                                  testo(30),
                                                  testo(30),
                                                  testo(25),
                                                  cifre(6, 0),
                                                  cifre(11, 3),
                                                  cifre(12, 2),
                                                  testo(3)};
    return piano;
}

// Invoices with the same key become one shipment, so a different destination, address or payment
// code starts a new one. Name and carrier code come first: this keeps a carrier's shipments
// together, and two carriers sharing a name apart. The customer and the destination then sort the
// shipments within the carrier.
QString chiave(const Spedizione &s)
{
    // Every text takes exactly 30 places, padded or cut, so that a short name cannot run into the
    // field after it and upset the comparison. Upper case makes "Rossi" and "ROSSI" equal. Texts
    // that differ only after the 30th character count as the same.
    const auto t = [](const QString &x) { return x.toUpper().leftJustified(30, u' ', true); };
    return t(s.nominativo) + Numero_con_spazi(s.codvet, 3) + t(s.cliente) + Numero_con_spazi(s.mmcc, 4) +
           Numero_con_spazi(s.ssss, 4) + t(s.destinatar) + t(s.indirizzo) + t(s.localita) +
           Numero_con_spazi(s.pagamento, 3);
}

} // namespace

// The values follow the columns of Piano_spedizioni one by one. The two invoice lists share the
// first column, and the empty text at the end fills the three closing blanks. traboccato reports a
// value too long for its column, which Scrivi_file uses to refuse the file.
QString Riga_spedizione(const Spedizione &s, bool *traboccato)
{
    return Riga_fissa(Piano_spedizioni(),
                      {s.nfata + s.nfatb, s.mmcc, s.ssss, s.cliente, s.c_ind, s.c_cap, s.c_loc, s.c_pro, s.destinatar,
                       s.indirizzo, s.localita, s.colli, s.peso, s.impcon, QString()},
                      traboccato);
}

// The range receives m_vettori, so the tables have to exist before the body runs. The document
// selection must in turn be created before the field order is set, because that call reads its
// first date field.
TFM_SSVETSGI::TFM_SSVETSGI(QWidget *owner)
    : Lista_stampa(
          owner,
          {.nome = QStringLiteral("FM_SSVETSGI"),
           .titolo = QStringLiteral(" Vettori - Lista Spedizioni Giornaliere"),
           .esegui = QStringLiteral(" F10 - Conferma"),
           .pannelli = false},
          {.modello = QStringLiteral("Vettori - Spedizioni.RTM"),
           .personale = false,
           .griglia = false,
           .attesa = QStringLiteral(" Selezione Fatture in corso ..."),
           .vuoto = QStringLiteral("ATTENZIONE ! Spedizioni Giornaliere inesistenti con le selezioni impostate."),
           .margini = true,
           .interno = &TFM_SSVETSGI::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_causamag(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_condpag(std::make_unique<Tabella>(QStringLiteral("CONDPAG"))),
      m_vettori(std::make_unique<Tabella>(QStringLiteral("VETTORI"))),
      m_fatture(std::make_unique<Tabella>(QStringLiteral("FATTURE")))
{
    TB_PULIZIA->setText(QStringLiteral("F4 - Pulizia"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    const auto riga = [this](const QString &titolo, std::initializer_list<QWidget *> c) { Riga(titolo, c); };
    m_intervallo = std::make_unique<Intervallo_nominativi>(
        dxTS_DATI, *m_vettori, Intervallo_nominativi::Impostazioni{.titolo_lista = QStringLiteral("Vettore")}, riga,
        Image4);
    Primo_campo_da(m_intervallo->ED_CODICEINI);
    m_documenti = std::make_unique<Selezione_documenti>(dxTS_DATI, riga);
    AE_CODCAUSA = Numero("AE_CODCAUSA", 3);
    // The button asks for the list of reasons; leaving the field with a typed code calls the same
    // method with false and looks up just that code.
    BTR_CAUSALE =
        Pulsante_ricerca("BTR_CAUSALE", QStringLiteral("Ricerca la causale"), [this] { Cerca_causale_campo(true); });
    LB_D_CAUSALE = Descrizione("LB_D_CAUSALE");
    Riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE});
    // The processing date right after the carriers' range.
    Ordine_campi({m_intervallo->ED_CODICEFIN, ME_DATAELAB, m_documenti->ME_DATAINI});
    // Moves the row on the window as well, so that what the user sees agrees with the field order
    // set just before.
    Sposta_riga("ME_DATAELAB", "ED_CODICEFIN");
    resize(640, 340);
    Archivi_mostra({&Ditta(), m_causamag.get(), m_clienti.get(), m_condpag.get(), m_vettori.get(), m_fatture.get()},
                   *m_catalogo);
}

TFM_SSVETSGI::~TFM_SSVETSGI() = default;

// Fields are taken by name from kCampi. The carrier group breaks on CODVET and therefore needs the
// rows in the order that chiave gives them.
QByteArray TFM_SSVETSGI::Layout_interno()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("ELENCO SPEDIZIONI");
    l.orizzontale = true;
    // The processing date under the page number; eight shipments a page
    // (190 mm less the heading, the carrier and its footer).
    l.data_elaborazione = true;
    l.altezza_dettaglio = 14.5;
    l.gruppo = QStringLiteral("PP_STAMPA.CODVET");
    l.gruppo_pagina = true;
    l.colonne_gruppo = {{QStringLiteral("Vettore"), QStringLiteral("NOMINATIVO"), 80},
                        {QString(), QStringLiteral("VETINDIRIZ"), 70},
                        {QString(), QStringLiteral("VETLUOGO"), 80}};
    // The spans add up to the columns below: 6 + 3 + 3 + 2 = 14. The third band, over amount,
    // weight and packages, has no title.
    l.bande = {{QStringLiteral("CLIENTE"), 6},
               {QStringLiteral("DESTINATARIO"), 3},
               {QString(), 3},
               {QStringLiteral("FATTURE"), 2}};
    l.colonne = {
        {QStringLiteral("mmcc"), QStringLiteral("MMCC"), 8, QStringLiteral("#0"), true, true},
        {QStringLiteral("ssss"), QStringLiteral("SSSS"), 8, QStringLiteral("#0"), true, true},
        {QStringLiteral("ragione sociale"), QStringLiteral("CLIENTE"), 30},
        {QString(), QStringLiteral("C_IND"), 22},
        {QString(), QStringLiteral("C_LUOGO"), 30},
        {QString(), QStringLiteral("TELEFONI"), 30},
        {QString(), QStringLiteral("DESTINATAR"), 22},
        {QString(), QStringLiteral("INDIRIZZO"), 20},
        {QString(), QStringLiteral("LOCALITA"), 20},
        {QStringLiteral("Tot. Contrasseg."), QStringLiteral("IMPCON"), 18, QStringLiteral("#,0.00"), true, true},
        {QStringLiteral("Totale Peso"), QStringLiteral("PESO"), 16, QStringLiteral("#,0.000"), true, true},
        {QStringLiteral("Colli"), QStringLiteral("COLLI"), 8, QStringLiteral("#0"), true, true},
        {QString(), QStringLiteral("NFATA"), 18},
        {QString(), QStringLiteral("NFATB"), 14}};
    l.titolo_somme_gruppo = QStringLiteral("TOTALI VETTORE :");
    // NUMFAT is summed though it has no column of its own. It counts invoices, not shipments: two
    // shipments made of 3 and 1 invoices give 4.
    l.somme_gruppo = {{QStringLiteral("Totale Contrassegno"), QStringLiteral("IMPCON"), QStringLiteral("#,0.00")},
                      {QStringLiteral("Totale Peso"), QStringLiteral("PESO"), QStringLiteral("#,0.000")},
                      {QStringLiteral("Totale Colli"), QStringLiteral("COLLI"), QStringLiteral("#0")},
                      {QStringLiteral("Numero Fatture"), QStringLiteral("NUMFAT"), QStringLiteral("#0")}};
    return Layout_stampa_xml(l);
}

// Besides the fields, this drops the state kept behind them. m_causale must go back to 0 together
// with its field, or the next run would still filter on a reason that is no longer shown. The
// shipments go too, so nothing that needs them can run after this.
void TFM_SSVETSGI::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    m_intervallo->Azzera();
    if (m_fatture->IsOpen()) {
        m_documenti->Azzera(*m_fatture);
        m_documenti->Date_da_testate(*m_fatture, 3);
    }
    AE_CODCAUSA->clear();
    LB_D_CAUSALE->clear();
    m_causale = 0;
    m_spedizioni.clear();
    ME_DATAELAB->setDate(Oggi());
    m_intervallo->ED_CODICEINI->setFocus();
}

// With lista true the user picks from a list, with false the typed code is looked up. The code is
// read back from the field afterwards, because the lookup may have changed it, and m_causale then
// holds what Interroga filters on; 0 there means every reason.
void TFM_SSVETSGI::Cerca_causale_campo(bool lista)
{
    Cerca_codice_numerico(AE_CODCAUSA, LB_D_CAUSALE, lista, [this](int codice, QString &d, int &trovato, bool elenco) {
        trovato = Cerca_causale(codice, d, elenco, m_causamag.get(), kFiltro_xbase, kFiltro_sql, 300);
        return trovato;
    });
    m_causale = Stringa_in_intero(AE_CODCAUSA->text());
}

void TFM_SSVETSGI::Uscita_campo(QWidget *w, bool cambiato)
{
    if (w == AE_CODCAUSA) {
        // A code equal to m_causale has already been looked up, for instance through the button,
        // so it is not searched again.
        if (cambiato && Stringa_in_intero(AE_CODCAUSA->text()) != m_causale)
            Cerca_causale_campo(false);
        // The reason field is dealt with here and never reaches the carrier range.
        return;
    }
    m_intervallo->Uscita(w, cambiato);
}

bool TFM_SSVETSGI::Controlli()
{
    return m_documenti->Controlli();
}

// Failed checks return at once and leave the fields as typed for correction. After that the form
// is reset whatever happens, even when nothing was found or the user stopped. The file is offered
// only once Stampa has succeeded, and before the reset, which empties the shipments it is written
// from.
void TFM_SSVETSGI::Esegui()
{
    if (!Controlli())
        return;
    if (Interroga() && Stampa())
        Scrivi_file();
    Azzera_variabili();
}

// Reads the invoices in date order, filters them, merges them by key in a map and copies the
// result to m_spedizioni. Returns false on a table error, when the user stops and when nothing is
// left, so that Esegui neither prints nor writes a file in those cases.
bool TFM_SSVETSGI::Interroga()
{
    const Selezione_documenti::Limiti l = m_documenti->Limiti_effettivi();
    const QString da = m_intervallo->ED_CODICEINI->text().trimmed().toUpper(),
                  a = m_intervallo->ED_CODICEFIN->text().trimmed().toUpper();
    // The shipments keyed as the work table's index would order them: the
    // same rows in the same order, and no work file left in the common area.
    std::map<QString, Spedizione> gruppi;
    Operazione_lunga op(Barra(), kSpedizioni, true);
    // The override has to be undone exactly once on each way out: in the catch, or after the loop.
    // A return added inside the try would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    op.mostra(Testo_attesa(), 0);
    bool abbandonato = false;
    try {
        Tabella &f = *m_fatture;
        f.Refresh();
        f.SetOrder(3);
        // Soft seek stops at the next higher key when there is no exact match: with a start of 2
        // March and no invoice that day, reading begins at the first later one. It is switched off
        // straight away so that only this search behaves so.
        f.SetSoftSeek(true);
        f.Seek(l.dal.isValid() ? l.dal.toString(QStringLiteral("yyyyMMdd")) : QString());
        f.SetSoftSeek(false);
        m_clienti->Refresh();
        m_clienti->SetOrder(1);
        m_vettori->Refresh();
        for (; !f.Eof(); f.Skip(1)) {
            const QDate data = f.GetDate("DATA");
            // The invoices come by date, so the first one past the end closes the loop. An invoice
            // without a date does not stop it and is judged by the filter below.
            if (data.isValid() && data > l.al)
                break;
            const int numero = int(f.GetLong("NUMERO"));
            op.mostra(QStringLiteral(" Elaborazione in corso ... Documento N° ") + QString::number(numero) +
                          QStringLiteral(" del ") + Data_testo(data),
                      0);
            // The flag is remembered, since the groups gathered so far are incomplete and must not
            // be printed.
            if (op.abbandonato()) {
                abbandonato = true;
                break;
            }
            const int codvet = int(f.GetLong("CODVET")), mmcc = int(f.GetLong("MMCC")), ssss = int(f.GetLong("SSSS"));
            const QString tipo = f.GetTrimString("TIPO_CAUSA").toUpper();
            // Both ends of the number range are included, and an invoice without a date passes
            // only when no start date is set. The length test on tipo is needed because contains
            // accepts an empty text and also a run such as "AR". Requiring codvet above zero also
            // keeps the cast to a record number below meaningful.
            if ((l.dal.isValid() && (!data.isValid() || data < l.dal)) || numero < l.da || numero > l.a ||
                (m_causale > 0 && f.GetLong("CODCAUSA") != m_causale) || codvet <= 0 || mmcc <= 0 || ssss <= 0 ||
                tipo.size() != 1 || !QStringLiteral("FARDHK").contains(tipo))
                continue;
            Spedizione s;
            s.codvet = codvet;
            s.mmcc = mmcc;
            s.ssss = ssss;
            // The carrier's code is used as its record number. If that record is not there the
            // name stays empty, and the next test drops the invoice.
            if (Record_vivo(*m_vettori, uint32_t(codvet)))
                s.nominativo = m_vettori->GetTrimString("NOMINATIVO");
            // Plain comparison of whole upper-case names, both ends included. With "ROSSI" as
            // upper end, "ROSSI" passes but "ROSSI SPA" does not, because the longer text sorts
            // after it.
            const QString nome = s.nominativo.toUpper();
            if (nome.isEmpty() || nome < da || nome > a ||
                !m_clienti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ||
                m_clienti->GetInteger("MMCC") != mmcc || m_clienti->GetInteger("SSSS") != ssss)
                continue;
            s.cliente = m_clienti->GetTrimString("RAG_SOC");
            // The record number lets Pipeline_righe and Pipeline_stampa return to this customer
            // later without another search.
            s.reccli = m_clienti->RecNo();
            s.c_ind = m_clienti->GetTrimString("INDIRIZZO");
            s.c_cap = m_clienti->GetTrimString("CAP");
            s.c_loc = m_clienti->GetTrimString("LOCALITA");
            s.c_pro = m_clienti->GetTrimString("PROVINCIA");
            // The destination comes from the invoice, not from the customer's record, so one
            // customer served at two addresses gives two shipments.
            s.destinatar = f.GetTrimString("DESTINATAR");
            s.indirizzo = f.GetTrimString("CONS_INDIR");
            s.localita = f.GetTrimString("CONS_LOCAL");
            s.pagamento = int(f.GetLong("PAGAMENTO"));
            if (s.pagamento > 0 && Record_vivo(*m_condpag, uint32_t(s.pagamento)))
                s.descpag = m_condpag->GetTrimString("PAGAMENTO");
            // The copy of s goes in only when the key is new; otherwise g is the shipment already
            // there. Names and addresses thus come from the first invoice, while the sums below
            // grow with each one. Invoices 101 and 102 with 2 and 3 packages under one key end as
            // 5 packages, numfat 2 and "101/102/".
            Spedizione &g = gruppi.try_emplace(chiave(s), s).first->second;
            g.colli += int(f.GetLong("COLLI"));
            // Rounding after each addition stops binary remainders from piling up: 0.1 + 0.2 is
            // stored as the nearest value to 0.3 instead of 0.30000000000000004.
            g.peso = Arrotonda(3, g.peso + f.GetDouble("PESO"));
            g.impcon = Arrotonda(2, g.impcon + f.GetDouble("TCONTRASSE"));
            ++g.numfat;
            // Each of the two lists holds up to 30 characters. Four-digit numbers take five with
            // their slash, so six go in the first and six in the second. A number that fits in
            // neither is not listed, yet numfat and the sums include its invoice.
            const QString n = QString::number(numero) + QLatin1Char('/');
            if (g.nfata.size() + n.size() <= 30)
                g.nfata += n;
            else if (g.nfatb.size() + n.size() <= 30)
                g.nfatb += n;
        }
    } catch (const TableError &e) {
        // The cursor is restored before the message, so the user does not answer a dialog under
        // the wait cursor.
        QApplication::restoreOverrideCursor();
        Mostra_errore_tabella(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    op.mostra(QString(), 0);
    // The map is walked in key order, which gives the list the order that printing and file
    // writing need. Its values are moved out, so gruppi must not be read after this.
    m_spedizioni.clear();
    for (auto &[k, s] : gruppi)
        m_spedizioni.push_back(std::move(s));
    // Tested before the empty list, so a user who stops early is not told that no shipments exist.
    if (abbandonato)
        return false;
    if (m_spedizioni.empty()) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    return true;
}

// The designer gets the same pipeline as the print, hence the same field names, even when the list
// holds no shipments and there are no rows.
std::unique_ptr<report::Pipeline> TFM_SSVETSGI::Pipeline_designer()
{
    return Pipeline_righe();
}

// Turns the shipments into rows held in memory. Addresses and telephones that Spedizione does not
// carry are read again from the tables, which moves the carrier and customer cursors; the rows
// keep their own texts, so later moves do not alter them.
std::unique_ptr<report::Pipeline> TFM_SSVETSGI::Pipeline_righe()
{
    auto p = std::make_unique<report::MemoryPipeline>(QStringLiteral("PP_STAMPA"), kCampi);
    for (const Spedizione &s : m_spedizioni) {
        QString vet_indiriz, vet_luogo, telefoni;
        if (Record_vivo(*m_vettori, uint32_t(s.codvet))) {
            vet_indiriz = m_vettori->GetTrimString("INDIRIZZO");
            vet_luogo = unisci({m_vettori->GetTrimString("CAP"), m_vettori->GetTrimString("LOCALITA"),
                                m_vettori->GetTrimString("PROVINCIA")},
                               QStringLiteral(" "));
        }
        if (Record_vivo(*m_clienti, s.reccli)) {
            const QString t = unisci({m_clienti->GetTrimString("TELEFONO"), m_clienti->GetTrimString("TELUFF"),
                                      m_clienti->GetTrimString("CELLULARE")},
                                     QStringLiteral(" - "));
            // The prefix is added only when there is at least one number, so a customer without
            // telephones gets a blank column rather than a lone " Tel. ".
            if (!t.isEmpty())
                telefoni = QStringLiteral(" Tel. ") + t;
        }
        // Values go in by position and must follow kCampi. NUMERO gets a constant 0, as a row can
        // stand for several invoices; their numbers are in NFATA and NFATB.
        p->addRow({XValue::number(s.codvet),
                   XValue::text(s.nominativo),
                   XValue::number(s.mmcc),
                   XValue::number(s.ssss),
                   XValue::text(s.cliente),
                   XValue::text(s.destinatar),
                   XValue::text(s.indirizzo),
                   XValue::text(s.localita),
                   XValue::number(s.colli),
                   XValue::number(s.peso),
                   XValue::number(s.impcon),
                   XValue::number(s.reccli),
                   XValue::text(s.nfata),
                   XValue::text(s.nfatb),
                   XValue::number(s.numfat),
                   XValue::text(s.c_ind),
                   XValue::text(s.c_cap),
                   XValue::text(s.c_loc),
                   XValue::text(s.c_pro),
                   XValue::number(s.pagamento),
                   XValue::text(s.descpag),
                   XValue::number(0),
                   XValue::text(vet_indiriz),
                   XValue::text(vet_luogo),
                   XValue::text(unisci({s.c_cap, s.c_loc, s.c_pro}, QStringLiteral(" "))),
                   XValue::text(telefoni)});
    }
    return p;
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSVETSGI::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p;
    p.push_back(report::tablePipeline(QStringLiteral("PP_CLIENTI"), *m_clienti, true));
    p.push_back(report::tablePipeline(QStringLiteral("PP_VETTORI"), *m_vettori, true));
    // Runs for the current row and places both tables on its records, found through the RECCLI and
    // CODVET columns. The captured pointers belong to the vector returned below, which must live
    // as long as the rows are being printed.
    righe.traversal = [this, clienti = p[0].get(), vettori = p[1].get()](report::Pipeline &r) {
        clienti->enabled = Record_vivo(*m_clienti, uint32_t(r.value(QStringLiteral("RECCLI")).n));
        vettori->enabled = Record_vivo(*m_vettori, uint32_t(r.value(QStringLiteral("CODVET")).n));
    };
    return p;
}

// Asks once for the whole operation and then again for each carrier, with No as the default button
// both times. A refusal, an overflow or a cancelled dialog skips just that carrier and goes on to
// the next.
void TFM_SSVETSGI::Scrivi_file()
{
    if (Chiedi_conferma(QStringLiteral("Generazione file dati per vettore. Confermi ?"), kSpedizioni,
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;
    // The loop header has no increment because the inner loop moves i past the carrier's last
    // shipment. It always takes at least one, as codvet comes from the element at i, so the loop
    // ends. This needs each carrier's shipments side by side; scattered ones would produce several
    // files for the same carrier.
    for (size_t i = 0; i < m_spedizioni.size();) {
        const int codvet = m_spedizioni[i].codvet;
        const QString nome = m_spedizioni[i].nominativo;
        File_fisso file(Piano_spedizioni());
        int trabocchi = 0;
        for (; i < m_spedizioni.size() && m_spedizioni[i].codvet == codvet; ++i) {
            bool troppo = false;
            file.Aggiungi_riga(Riga_spedizione(m_spedizioni[i], &troppo));
            // Counts shipments, not values: a row with two numbers that are too long adds one.
            trabocchi += troppo ? 1 : 0;
        }
        if (Chiedi_conferma(QStringLiteral("Generazione file dati per ") + nome + QStringLiteral(". Confermi ?"),
                            kSpedizioni, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
            continue;
        QString proposto = QStringLiteral("SPEDIZIO ") + nome;
        // Slashes in a carrier's name would read as folders, so they are removed before the name
        // is cleaned further: "A/B" gives "SPEDIZIO AB".
        proposto.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
        proposto = Nome_file_sicuro(proposto);
        // One overflow is enough to refuse the carrier's file, as when 1234567 packages meet a
        // column of six digits. The check comes before the save dialog, so the user is not asked
        // for a name in vain.
        if (trabocchi > 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Valori troppo lunghi per le colonne del file in %1 "
                                            "spedizioni.\n File \"%2\" non generato")
                                 .arg(trabocchi)
                                 .arg(proposto));
            continue;
        }
        const QString scelto = Scegli_file_salvataggio(QStringLiteral("Salva"), proposto, QString(), QString());
        if (scelto.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Si è deciso di non salvare il file \"") + proposto +
                             QStringLiteral("\""));
            continue;
        }
        SB_INFO->setSimpleText(QStringLiteral(" Salvataggio in corso. Attendere ..."));
        QString errore;
        // The rows were collected in memory until now; this is the step that writes them, in code
        // page 850 with CR LF line ends.
        if (!file.Scrivi(scelto, Codifica_fisso::Cp850, QByteArrayLiteral("\r\n"), errore))
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Errore nel salvataggio del file.\n File \"") + scelto +
                             QStringLiteral("\" non generato"));
        // Clears the waiting text after a failure as well as after a success.
        SB_INFO->setSimpleText(QString());
    }
}

} // namespace vorn
