/*
 * Builds the edit form for ARTVAR codes on top of the shared TFM_ANAGRAFICA base, which receives
 * its table, messages and list layout from one settings record. The constructor lays out the
 * fields row by row and keeps pointers to those that have a description label beside them. After a
 * record is loaded the labels are filled from side tables, and they are looked up again when the
 * user leaves the field they belong to. The expense type takes its own path: it is matched by its
 * four-character prefix on loading and written back separately on saving. Deletion first passes a
 * check on where the code is used.
 */
#include "masterdata/articoli_mezzi/u_gesartvar.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "masterdata/comune/uso_codici.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLineEdit>

namespace vorn {

TFM_GESARTVAR *FM_GESARTVAR = nullptr;

namespace {

Descrizione_scheda Descrizione_codici_vari()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    d.nome_form = QStringLiteral("FM_GESARTVAR");
    d.titolo = QStringLiteral(" Gestione Codice Vari");
    d.tabella = QStringLiteral("ARTVAR");
    // The hooks below look up TAB_IVA and TIPOSTMA by these names, so a side table used by the
    // form has to be listed here under the same spelling.
    d.altre_tabelle = {QStringLiteral("PIACON"), QStringLiteral("TAB_IVA"), QStringLiteral("TIPOSTMA")};
    d.opzioni = QStringLiteral("EKMS");
    d.larghezza_codice = 20;
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Codici Vari vuoto.");
    // Appending a second record with a code that exists is refused.
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice già presente in archivio. Codice non confermato");
    d.elimina = QStringLiteral("Eliminazione Codice. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Codici Vari ");
    d.titolo_lista = QStringLiteral("Codici Vari");
    d.lista = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 150, 1, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 450, 2, QStringLiteral("UPPER(\"°\")")}};
    return d;
}

// The same VAT code filter is written twice, once as an xBase expression and once as SQL, and both
// go to each Codice_iva_laterale call. A change to one has to be made in the other. In the xBase
// form $ tests for a substring, so ACC4 passes when it is a blank or V in either case, while A is
// left out; the SQL form expresses the blank as NULL.
const QString kFiltro_vendite = QStringLiteral("(UPPER(ACC4)$\" V\").AND.INDETRA=0.AND.!EMPTY(CODICE)");
const QString kFiltro_vendite_sql =
    QStringLiteral("(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND INDETRA=0 AND (CODICE IS NOT NULL)");
const std::vector<Colonna_elenco> kStatus{
    {QStringLiteral("CODICE"), QStringLiteral("Codice"), 80, 1, QStringLiteral("UPPER(\"°\")")},
    {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 400, 0, {}}};

} // namespace

TFM_GESARTVAR::TFM_GESARTVAR(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_codici_vari())
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 20, true);
    QLineEdit *desc = Testo(QStringLiteral("DESC"), 90);
    Imposta_codice(codice, desc);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca l'articolo"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {desc});
    // Adds five further description lines without a caption, bound to DESC1 up to DESC5.
    for (int i = 1; i <= 5; ++i)
        Riga(QString(), {Testo(QStringLiteral("DESC%1").arg(i), 90)});
    Riga(QStringLiteral("Unità di misura"), {Testo(QStringLiteral("UNITA_MISU"), 2)});
    m_iva = Testo(QStringLiteral("ALIQUOTA"), 4, true);
    m_desc_iva = Etichetta(QStringLiteral("ALIQUOTA"));
    Riga(QStringLiteral("Codice IVA"),
         {m_iva,
          Pulsante_ricerca(
              QStringLiteral("BTR_ALIQUOTA"), QStringLiteral("Ricerca il codice iva"),
              [this] { Codice_iva_laterale(m_iva, m_desc_iva, kFiltro_vendite, kFiltro_vendite_sql, true, true); }),
          m_desc_iva});
    m_status = Testo(QStringLiteral("STATUS"), 5, true);
    m_desc_status = Etichetta(QStringLiteral("STATUS"));
    Riga(QStringLiteral("Status"),
         {m_status,
          Pulsante_ricerca(QStringLiteral("BTR_STATUS"), QStringLiteral("Ricerca lo status"),
                           [this] {
                               Lista_laterale(QStringLiteral("TIPOSTMA"), m_status, QStringLiteral("CODICE"),
                                              QStringLiteral("DESC"), m_desc_status, QStringLiteral("Status"), kStatus);
                           }),
          m_desc_status});
    // The account is held in two numeric fields that are looked up together. The label, the search
    // button and the hooks below all take the pair, so neither half is used alone.
    m_mmcc = Intero(QStringLiteral("MMCC_RICAV"), 4);
    m_ssss = Intero(QStringLiteral("SSSS_RICAV"), 4);
    m_conto = Etichetta(QStringLiteral("MCSS_RICAV"));
    Riga(QStringLiteral("Codice Contabile"),
         {m_mmcc, m_ssss,
          Pulsante_ricerca(QStringLiteral("BTR_MCSS"),
                           QStringLiteral("Ricerca il codice contabile\r\nrelativo ai ricavi"),
                           [this] { Lista_conti(m_mmcc, m_ssss, m_conto, true); }),
          m_conto});
    Riga(QStringLiteral("Prezzo"), {Numero(QStringLiteral("PREZZO"), 2, 15, true)});
    Riga(QStringLiteral("Tipo codice"),
         {Elenco(QStringLiteral("TIPOCODICE"), {QStringLiteral("Merce"), QStringLiteral("Spesa")})});
    Riga(QStringLiteral("Tipo richiesta"),
         {Elenco(QStringLiteral("TIPOINP"), {QStringLiteral("Qtà e Prezzo"), QStringLiteral("Importo")})});
    Riga(QStringLiteral("% Sconto n° 1"), {Numero(QStringLiteral("SCONTO1"), 2, 5)});
    Riga(QStringLiteral("% Sconto n° 2"), {Numero(QStringLiteral("SCONTO2"), 2, 5)});
    Riga(QStringLiteral("% Sconto n° 3"), {Numero(QStringLiteral("SCONTO3"), 2, 5)});
    Riga(QStringLiteral("% Calcolo prezzo"), {Numero(QStringLiteral("PER_PREZZO"), 2, 6)});
    Riga(QStringLiteral("Codice attivo"),
         {Elenco(QStringLiteral("ATTIVO"), {QStringLiteral("Si"), QStringLiteral("No")})});
    Riga(QStringLiteral("Tipologia"),
         {Elenco(QStringLiteral("CODXML"),
                 {QString(), QStringLiteral("SC - sconto"), QStringLiteral("PR - premio"),
                  QStringLiteral("AB - abbuono - arrotondamento"), QStringLiteral("AC - spesa accessoria")})});
    // Expense type: the first four characters of the item are stored.
    Riga(QStringLiteral("Tipo spesa"),
         {Elenco(QStringLiteral("TIPOSPE"),
                 {QString(), QStringLiteral("SP01 - Spese incasso"), QStringLiteral("SP02 - Spese bolli"),
                  QStringLiteral("SP03 - Trasporto"), QStringLiteral("SP04 - Spese imballo"),
                  QStringLiteral("SP05 - Oneri doganali / accessori"), QStringLiteral("SP06 - Noli / Assicurazioni"),
                  QStringLiteral("SP07 - Spese documentate"), QStringLiteral("SP08 - Bollo virtuale"),
                  QStringLiteral("SP09 - Contributo CONAI"), QStringLiteral("SP10 - Contributo RAEE"),
                  QStringLiteral("SP11 - Contributo POLIECO"), QStringLiteral("SP12 - Contributo COOU"),
                  QStringLiteral("SP13 - Contributo SIAE"), QStringLiteral("SP14 - Accise"),
                  QStringLiteral("SP15 - Contrassegni"), QStringLiteral("SP99 - Altre spese accessorie")})});
    // The expense type is written from the item's text, not its index.
    Campo(QStringLiteral("TIPOSPE"))->scrivi = false;
    Sottoconto_controllato(m_ssss, m_mmcc);
}

// Fills what the plain field loading leaves out: the expense type entry and the description
// labels. It reads the current record of Archivio() and the texts already placed in the edits, so
// both must be set before it runs.
void TFM_GESARTVAR::Dopo_caricamento()
{
    // The combo is found by its object name and used at once, so the name has to stay in step with
    // the TIPOSPE list made in the constructor. Scrivi_altri_campi relies on the same name.
    auto *spesa = findChild<QComboBox *>(QStringLiteral("CB_TIPOSPE"));
    const QString t = Archivio().GetTrimString("TIPOSPE").toUpper();
    // Entry 0 is the empty item and stays selected when the stored type is empty or matches no
    // item. The match is on the prefix because position and number differ: SP03 is at index 3, but
    // SP99 is at index 16.
    int scelta = 0;
    for (int i = 1; i < spesa->count() && !t.isEmpty(); ++i)
        if (spesa->itemText(i).left(4) == t)
            scelta = i;
    spesa->setCurrentIndex(scelta);
    Conto_laterale(m_mmcc, m_ssss, m_conto, false, true);
    Codice_cercato iva{.codice = m_iva->text(), .tabella = Tabella_laterale(QStringLiteral("TAB_IVA"))};
    // A blank VAT code is not searched at all, and the label changes only when the lookup returns
    // more than zero.
    if (!m_iva->text().trimmed().isEmpty() && Cerca_codice_iva(iva) > 0)
        m_desc_iva->setText(iva.descrizione);
    Descrizione_laterale(QStringLiteral("TIPOSTMA"), m_status, 5, QStringLiteral("DESC"), m_desc_status, false, {},
                         kStatus);
}

// Refreshes the label of the field just left, recognised by comparing pointers. For the account
// only the second half triggers the lookup, since by then both halves can have been typed. Other
// widgets fall through without effect.
void TFM_GESARTVAR::Uscita_campo(QWidget *w)
{
    if (w == m_ssss)
        Conto_laterale(m_mmcc, m_ssss, m_conto, true, true);
    else if (w == m_iva)
        Codice_iva_laterale(m_iva, m_desc_iva, kFiltro_vendite, kFiltro_vendite_sql, false, true);
    else if (w == m_status)
        Descrizione_laterale(QStringLiteral("TIPOSTMA"), m_status, 5, QStringLiteral("DESC"), m_desc_status, true,
                             QStringLiteral("Status"), kStatus);
}

// Counterpart of the matching in Dopo_caricamento. The flag is left unnamed because new and
// existing records are written the same way.
void TFM_GESARTVAR::Scrivi_altri_campi(bool)
{
    auto *spesa = findChild<QComboBox *>(QStringLiteral("CB_TIPOSPE"));
    // Stores the item's prefix, so "SP03 - Trasporto" becomes SP03. Index 0, or -1 when nothing is
    // selected, stores an empty string. The prefix must stay the first four characters of every
    // item, or reloading would no longer find it.
    Archivio().Replace("TIPOSPE", R_CHAR,
                       spesa->currentIndex() > 0 ? spesa->currentText().left(4).trimmed() : QString());
}

// The contract settings need their codes; document lines keep their own
// descriptions and prices, so for them the user decides.
bool TFM_GESARTVAR::Eliminazione_ammessa()
{
    // Two groups of uses are passed: the listed TAB_CON fields, and the document line uses
    // obtained for "V". A new contract setting that holds one of these codes has to be added to
    // the field list, otherwise this check does not look at it.
    return Uso_codice_consentito(
        {{.tabella = QStringLiteral("TAB_CON"),
          .campi = {QStringLiteral("CODICESCOM"), QStringLiteral("CODICEIMM1"), QStringLiteral("CODICEIMM2"),
                    QStringLiteral("CODICELIB1"), QStringLiteral("CODICELIB2"), QStringLiteral("CODICETC1"),
                    QStringLiteral("CODICETC2"), QStringLiteral("CODICEPP"), QStringLiteral("CODICEPPE")},
          .dove = QStringLiteral(" nelle impostazioni dei contratti")}},
        Usi_righe_documenti(QStringLiteral("V")), Codice()->text(), QStringLiteral("Codice"),
        Descrizione().titolo_elimina);
}

} // namespace vorn
