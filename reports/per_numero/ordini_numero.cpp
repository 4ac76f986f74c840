/*
 * Supplies what the order lists by number have in common, as building blocks for the forms derived
 * from this class. The constructor turns a Lato_ordini into the settings of the by-number frame; a
 * derived form then adds its fields, columns and tables through the protected methods. Several of
 * these depend on each other by position or by name: the order combo and its ORDER BY, the
 * columns' band numbers and the band list, the STATOORDINE text and the column, sort and print
 * field that use it. The key made from NUMERO and DATA ties a list row to its lines, on screen and
 * in print.
 */
#include "reports/per_numero/ordini_numero.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/residui_righe.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QLabel>

#include <algorithm>
#include <optional>

namespace vorn {

// l.lettera completes the work table names: a letter X would give _CAUXORX.DBF and _PAGXORX.DBF,
// so lists with different letters use different files. With causali false the causals' file name
// stays empty. anno decides both the band's text, with or without the year, and scelta_anno.
Ordini_numero::Ordini_numero(QWidget *owner, const Lato_ordini &l)
    : Lista_numero(
          owner,
          {.nome = l.nome,
           .titolo = QStringLiteral(" Ordini %1 - Lista per Numero").arg(l.soggetti),
           .esegui = QStringLiteral(" F10 - Visualizza")},
          {.modello = QStringLiteral("Ordini %1 - Lista per numero.RTM").arg(l.soggetti),
           .stampa = QStringLiteral(" F9 - Stampa"),
           .attesa = QStringLiteral(" Selezione Ordini in corso ..."),
           .vuoto = QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."),
           .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n"),
           .titolo_excel = QStringLiteral("Lista Ordini ") + l.soggetti,
           .margini = true,
           .interno = l.interno},
          {.genere = Genere::Pagine, .pagina = l.pagina, .raggruppa = QStringLiteral("gli ordini"), .invito = l.invito},
          {.file_anno = l.file_anno,
           .oggetto = QStringLiteral("documenti"),
           .tipi_causali = QStringLiteral("O"),
           .file_causali = l.causali ? QStringLiteral("_CAUXOR%1.DBF").arg(l.lettera) : QString(),
           .file_pagamenti = QStringLiteral("_PAGXOR%1.DBF").arg(l.lettera),
           .banda = l.anno ? QStringLiteral(" Lista ORDINI -  ANNO ") : QStringLiteral(" Lista ORDINI"),
           .anno_vuoto = QStringLiteral("Nell'anno selezionato non esistono Ordini %1.").arg(l.soggetti),
           .selezione = QStringLiteral(" Selezione Ordini "),
           .documento = l.documento,
           .nome_documenti = QStringLiteral("Ordini"),
           .ordine_data = 3,
           .griglia_causali = false,
           .scelta_anno = l.anno})
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_MODIFICA->setText(QStringLiteral(" Modifica Ordine"));
    if (l.anno) {
        Riga(QStringLiteral("ANNO"), {CBX_ANNO, Image4});
    } else {
        // Without a year choice the combo still exists but is hidden, and Image4, which would have
        // stood in the year row, goes beside the date field instead.
        CBX_ANNO->hide();
        Accanto(ME_DATAELAB, Image4);
    }
    Campi_intervalli(QStringLiteral("Numero iniziale"), QStringLiteral("Numero finale"));
}

void Ordini_numero::Stampa_righe_ordine(Tabella &righe, const QString &nome_righe, Tabella &conti,
                                        const QString &nome_conti, Tabella &articoli)
{
    // The names passed in become part of the print's names: nome_righe "X" means pipeline PP_X and
    // subreport PSR_X, and a layout has to use exactly these. The tables go in by pointer, so the
    // caller must keep them alive as long as the list can print.
    Imposta_dettaglio_stampa({.tabella = &righe,
                              .pipeline = QStringLiteral("PP_") + nome_righe,
                              .chiave = [](const SqlRowSet &r) { return Chiave_ordine(r); },
                              .sottoreport = QStringLiteral("PSR_") + nome_righe,
                              .conti = &conti,
                              .pipeline_conti = QStringLiteral("PP_") + nome_conti,
                              .articoli = &articoli,
                              .pipeline_articoli = QStringLiteral("PP_ARTICOLI")});
}

bool Ordini_numero::Apri_ordini(Tabella &propria)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    // Apertura runs only if the archives opened, because && stops at the first false. The
    // catalogue table lives just for this call.
    return Apri_archivi(false, {&Ditta(), &propria}, {}, catalogo, true) && Apertura();
}

void Ordini_numero::Campi_lista_ordini(const QString &conto, const QStringList &consegne)
{
    // The item positions are a contract with Ordinamento_ordini, which picks its clause by index
    // alone. consegne must hold one entry when that method is called with effettiva false and two
    // when it is true, the expected delivery before the actual one; otherwise the items for the
    // totals would select the wrong clause.
    QStringList voci{QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"),
                     QStringLiteral("Sigla, Numero e Data"), QStringLiteral("Stato, Numero e Data"),
                     conto + QStringLiteral(", Numero e Data")};
    for (const QString &c : consegne)
        voci << c + QStringLiteral(", Numero e Data");
    voci << QStringLiteral("Totale Ordine ascendente") << QStringLiteral("Totale Ordina discendente");
    Campi_lista(voci);
}

QString Ordini_numero::Ordinamento_ordini(bool effettiva) const
{
    QStringList ordini{QStringLiteral("O.NUMERO,O.DATA"),
                       QStringLiteral("O.DATA,O.NUMERO"),
                       QStringLiteral("O.SIGLA_ORD,O.NUMERO,O.DATA"),
                       QStringLiteral("STATOORDINE,O.NUMERO,O.DATA"),
                       QStringLiteral("RAG_SOC,O.NUMERO,O.DATA"),
                       QStringLiteral("O.DATACON,O.NUMERO,O.DATA")};
    // The actual delivery takes position 6 and moves the two totals from 6 and 7 to 7 and 8, just
    // as a second entry of consegne does in the combo.
    if (effettiva)
        ordini << QStringLiteral("O.DATAEFF,O.NUMERO,O.DATA");
    ordini << QStringLiteral("O.TGEN ASC") << QStringLiteral("O.TGEN DESC");
    // With no item chosen the index is -1 and the clamp makes it 0, by number and date. The
    // clauses call the orders table O, so the statement must use that alias and also offer
    // STATOORDINE and RAG_SOC.
    return QStringLiteral(" ORDER BY ") + ordini[std::clamp(CB_ORDINAMENTO->currentIndex(), 0, int(ordini.size()) - 1)];
}

std::vector<ui::GridColumn> Ordini_numero::Colonne_testa(const QString &g)
{
    std::vector<ui::GridColumn> c{
        Colonna_lista(g, "NUMERO", QStringLiteral("numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")),
        Colonna_lista(g, "SIGLA_ORD", QStringLiteral("sigla"), 0, 'C', 40),
        Colonna_lista(g, "DATA", QStringLiteral("data"), 0, 'D', 80),
        Colonna_lista(g, "STATOORDINE", QStringLiteral("stato"), 0, 'C', 85)};
    c[0].footerSummary = c[0].groupSummary = ui::Summary::Count;
    return c;
}

void Ordini_numero::Colonne_totali(std::vector<ui::GridColumn> &colonne, const QString &g, int banda)
{
    static const struct
    {
        const char *campo, *titolo;
        int larghezza;
    } kTotali_ordine[] = {{"TGEN", "documento", 100}, {"TIMP", "imponibile", 100}, {"TIVA", "IVA", 90},
                          {"TMER", "merce", 90},      {"TSCO", "sconto", 90},      {"TSPE", "spese", 90},
                          {"TNET", "netto", 90}};
    // The band number is the caller's, so the caller's own band list must have the band of the
    // totals at that position.
    for (const auto &t : kTotali_ordine)
        colonne.push_back(Colonna_lista(g, t.campo, QString::fromLatin1(t.titolo), banda, 'N', t.larghezza,
                                        QStringLiteral("@ZE 9.999.999.999,99")));
}

void Ordini_numero::Piedi_e_gruppi(std::vector<ui::GridColumn> &colonne, const QStringList &somme,
                                   const QStringList &raggruppabili, const QStringList &nascoste)
{
    // Works on the finished list, so it has to be called after the last column is added; a column
    // added later gets neither footer nor grouping from here.
    for (ui::GridColumn &c : colonne) {
        if (somme.contains(c.field))
            Piede_somma(c);
        // Assigned to every column, not just to the listed ones: a column missing from
        // raggruppabili loses any grouping it had. Visibility works the other way, as a column
        // missing from nascoste keeps the state it came with.
        c.canGroup = raggruppabili.contains(c.field);
        if (nascoste.contains(c.field))
            c.visible = false;
    }
}

std::vector<ui::GridColumn> Ordini_numero::Colonne_righe(const QString &d, std::vector<ui::GridColumn> proprie,
                                                         const QString &titolo_listino, int larghezza_listino)
{
    const auto riga = [&d](const char *campo, const char *titolo, int banda, char tipo, int larghezza) {
        return Colonna_lista(d, campo, QString::fromUtf8(titolo), banda, tipo, larghezza);
    };
    const QString quantita = QStringLiteral("@ZE 999.999.999,999"), sconto = QStringLiteral("@ZE 99,99");
    // The band numbers 0 to 6 are positions in the list made by Bande_righe, so the two must
    // change together. The three columns titled Qtà are told apart only by their band: 2 residual,
    // 3 ordered, 5 delivered.
    std::vector<ui::GridColumn> c{riga("TIPO", "T", 0, 'C', 25), riga("ARTICOLO", "Articolo", 0, 'C', 140),
                                  riga("DESC", "Descrizione", 1, 'C', 240)};
    // The member's columns land between description and measure and bring their own band numbers.
    for (ui::GridColumn &p : proprie)
        c.push_back(std::move(p));
    c.push_back(riga("UM", "Um", 1, 'C', 35));
    c.push_back(riga("IVA", "Iva", 1, 'C', 35));
    c.push_back(Colonna_senza_zeri(d, "RESIDUO", QStringLiteral("Qtà"), 2, 80, quantita));
    c.push_back(Colonna_senza_zeri(d, "QTAORD", QStringLiteral("Qtà"), 3, 80, quantita));
    c.push_back(
        Colonna_senza_zeri(d, "PREZZO", QStringLiteral("Prezzo"), 4, 95, QStringLiteral("@ZE 999.999.999,9999")));
    c.push_back(riga("IMPORTO", "Importo", 4, 'C', 110));
    c.push_back(Colonna_senza_zeri(d, "QTACONS", QStringLiteral("Qtà"), 5, 80, quantita));
    c.push_back(Colonna_senza_zeri(d, "SCONTO1", QStringLiteral("1"), 6, 45, sconto));
    c.push_back(Colonna_senza_zeri(d, "SCONTO2", QStringLiteral("2"), 6, 45, sconto));
    c.push_back(Colonna_senza_zeri(d, "SCONTOLIST", titolo_listino, 6, larghezza_listino, sconto));
    return c;
}

std::vector<ui::GridBand> Ordini_numero::Bande_righe(const QString &codici, std::vector<ui::GridBand> coda)
{
    std::vector<ui::GridBand> b{{codici, true},
                                {QString()},
                                {QStringLiteral("Residuo")},
                                {QStringLiteral("Ordinato")},
                                {QString()},
                                {QStringLiteral("Consegnato")},
                                {QStringLiteral("% Sconti")}};
    // These follow the seven shared bands, so the first entry of coda is band 7, the number the
    // member's tail columns have to use.
    for (ui::GridBand &x : coda)
        b.push_back(std::move(x));
    return b;
}

void Ordini_numero::Metti_residui(std::vector<ui::RowsetModel::Row> &righe) const
{
    // The detail grid must already be set and hold all three columns, since their positions index
    // each row directly. They are looked up once, before the loop, because they are the same for
    // each row.
    const size_t residuo = size_t(Dettaglio()->Colonna(QStringLiteral("RESIDUO"))),
                 ordinato = size_t(Dettaglio()->Colonna(QStringLiteral("QTAORD"))),
                 consegnato = size_t(Dettaglio()->Colonna(QStringLiteral("QTACONS")));
    // Whatever RESIDUO held is overwritten, so this belongs after the rows are read and before
    // they are shown.
    for (ui::RowsetModel::Row &r : righe)
        r.values[residuo] = Residuo_riga(r.values[ordinato].toDouble(), r.values[consegnato].toDouble());
}

QByteArray Ordini_numero::Layout_ordini(const QString &titolo, const QString &pipeline, const QString &seguito,
                                        const QString &totale, const QString &riepilogo)
{
    // The shared fields fill the band from y 0 to 5 of its height of 11, which leaves the space
    // below for seguito. The last three x values repeat those of DB_TIMP, DB_TIVA and DB_TGEN, so
    // a field moved in the band must be moved here too. The summary grows from 8 to 12 only when
    // riepilogo brings its second row.
    return Layout_lista_numero({.titolo = titolo,
                                .pipeline = pipeline,
                                .dettaglio = QStringLiteral(R"( <band kind="detail" height="11">
  <field name="DB_NUMERO" x="0" y="0" w="13" h="5" pipeline="PP_STAMPA" field="NUMERO"/>
  <field name="DB_DATA" x="14" y="0" w="19" h="5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_SIGLA" x="34" y="0" w="8" h="5" pipeline="PP_STAMPA" field="SIGLA_ORD"/>
  <field name="DB_STATO" x="43" y="0" w="20" h="5" pipeline="PP_STAMPA" field="STATOORDINE"/>
  <field name="DB_MMCC" x="64" y="0" w="9" h="5" pipeline="PP_STAMPA" field="MMCC"/>
  <field name="DB_SSSS" x="74" y="0" w="9" h="5" pipeline="PP_STAMPA" field="SSSS"/>
  <field name="DB_RAG_SOC" x="84" y="0" w="60" h="5" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_PAGAMENTO" x="145" y="0" w="8" h="5" pipeline="PP_STAMPA" field="PAGAMENTO"/>
  <field name="DB_DESCCOND" x="154" y="0" w="40" h="5" pipeline="PP_STAMPA" field="DESCCOND"/>
  <field name="DB_TIMP" x="195" y="0" w="25" h="5" align="right" pipeline="PP_STAMPA" field="TIMP" format="#,0.00"/>
  <field name="DB_TIVA" x="221" y="0" w="22" h="5" align="right" pipeline="PP_STAMPA" field="TIVA" format="#,0.00"/>
  <field name="DB_TGEN" x="244" y="0" w="25" h="5" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00"/>
)") + seguito + QStringLiteral(" </band>\n"),
                                .totali = {QStringLiteral("TIMP"), QStringLiteral("TIVA"), QStringLiteral("TGEN")},
                                .x = {145, 195, 221, 244},
                                .riepilogo = riepilogo,
                                .totale = totale,
                                .altezza_riepilogo = riepilogo.isEmpty() ? 8.0 : 12.0});
}

QString Ordini_numero::Chiave_ordine(int numero, const QDate &data)
{
    // Number first, then date, each in its fixed key form: this must stay equal to the key
    // expression of the lines' index, or the search finds nothing.
    return Numero_con_spazi(numero, 6) + Data_chiave(data);
}

QString Ordini_numero::Chiave_ordine(const SqlRowSet &r)
{
    // Used by the print on the statement's rows, while Righe_ordine passes the values of a grid
    // row; both end in the same key, so screen and paper show the same lines.
    return Chiave_ordine(int(r.getInteger("NUMERO")), r.getDate("DATA"));
}

// The one argument replaces each %1, so alias O gives UPPER(O.STATO) in all three tests. Small
// letters count as capitals, and a null state falls to the ELSE. Sorting on STATOORDINE follows
// these texts, not the letters: Errato, Evaso, Inserito, Parz. evaso.
QString Ordini_numero::Stato_ordine_sql(const QString &a)
{
    // Every text as wide as the widest: the column takes the first one's width.
    return QStringLiteral("CASE WHEN UPPER(%1.STATO)='I' THEN 'Inserito   ' "
                          "WHEN UPPER(%1.STATO)='P' THEN 'Parz. evaso' "
                          "WHEN UPPER(%1.STATO)='E' THEN 'Evaso      ' "
                          "ELSE 'Errato     ' END AS STATOORDINE")
        .arg(a);
}

void Ordini_numero::Campi_date(ui::DateEdit *&da, ui::DateEdit *&a, const char *nome_da, const char *nome_a,
                               const QString &titolo_da, const QString &titolo_a)
{
    // The pointers are references to the form's own members, which are null until this call; the
    // conditions and checks that read them must come later.
    da = Data(nome_da);
    a = Data(nome_a);
    Riga(titolo_da, {da, new QLabel(titolo_a, dxTS_DATI), a});
}

void Ordini_numero::Intervallo_data(Condizioni_sql &c, const QString &campo, const ui::DateEdit *da,
                                    const ui::DateEdit *a)
{
    // No end date: up to the last one the archive can hold, undated rows
    // included.
    c.Intervallo_date(campo, da->date(), a->date().isValid() ? a->date() : QDate(2099, 12, 31), Date_vuote::Prime);
}

void Ordini_numero::Condizioni_ordini(Condizioni_sql &c, const QString &o, const QString &aperti) const
{
    // When Intervalli() is false the number and document date fields are ignored, whatever they
    // contain; the conditions after this block still apply.
    if (Intervalli()) {
        // A missing or non-positive end opens the range on that side: an empty start with 50 as
        // end gives 1 to 50, and two empty fields give 1 to 999999.
        const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
        c.Intervallo_interi(o + QStringLiteral(".NUMERO"), ni > 0 ? ni : 1, nf > 0 ? nf : 999999);
        Intervallo_data(c, o + QStringLiteral(".DATA"), ME_DATAINI, ME_DATAFIN);
    }
    Intervallo_data(c, o + QStringLiteral(".DATACON"), ME_DATACONINI, ME_DATACONFIN);
    c.Uguale_testo(o + QStringLiteral(".SIGLA_ORD"), ED_SIGLA->text().trimmed(), true);
    const QString stato = QStringLiteral("UPPER(%1.STATO)").arg(o);
    switch (CB_STATO->currentIndex()) {
    case 1:
        c.Fissa(stato + QStringLiteral("='I'"));
        break;
    case 2:
        c.Fissa(stato + QStringLiteral("='P'"));
        break;
    case 3:
        // aperti is a template whose %1 receives the state expression: "%1<>'E'" would become
        // "UPPER(O.STATO)<>'E'" with alias O.
        c.Fissa(aperti.arg(stato));
        break;
    case 4:
        c.Fissa(stato + QStringLiteral("='E'"));
        break;
    // The first item, or no item at all, leaves the state free.
    default:
        break;
    }
    // Half an account selects nothing: with only one part given the list covers all accounts.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(o + QStringLiteral(".MMCC"), Mmcc());
        c.Uguale_intero(o + QStringLiteral(".SSSS"), Ssss());
    }
    if (const int j = Stringa_in_intero(AE_COMMESSA->text()); j > 0)
        c.Uguale_intero(o + QStringLiteral(".COMMESSA"), j);
}

bool Ordini_numero::Controlli_selezione()
{
    // Compared as keys: an empty end is below any start.
    if (!Date_in_ordine(ME_DATAINI, ME_DATAFIN, QStringLiteral("ATTENZIONE ! Selezione date errata."), true) ||
        !Date_in_ordine(ME_DATACONINI, ME_DATACONFIN, testo_consegna, true))
        return false;
    if (!Numeri_in_ordine(AE_NUMEROINI, AE_NUMEROFIN, true))
        return false;
    // Comes last, so a member's override can rely on the shared ranges being in order.
    return Controlli_ulteriori();
}

void Ordini_numero::Comandi_lista()
{
    Mostra_comando(TB_MODIFICA, false);
}

int Ordini_numero::Numero_riga(const ui::RowsetModel::Row &riga) const
{
    // The column is found by field name, so reordering the columns does no harm, but NUMERO must
    // stay in the list grid; Colonne_testa puts it there.
    return riga.values[size_t(Lista()->Colonna(QStringLiteral("NUMERO")))].toInt();
}

QDate Ordini_numero::Data_riga(const ui::RowsetModel::Row &riga) const
{
    return riga.values[size_t(Lista()->Colonna(QStringLiteral("DATA")))].toDate();
}

std::vector<ui::RowsetModel::Row> Ordini_numero::Righe_ordine(Tabella &righe, const ui::RowsetModel::Row &riga)
{
    // Number and date are both needed: orders with the same number and different dates keep their
    // lines apart.
    return Righe_per_chiave(righe, Chiave_ordine(Numero_riga(riga), Data_riga(riga)));
}

} // namespace vorn
