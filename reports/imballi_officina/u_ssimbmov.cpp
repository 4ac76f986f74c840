/*
 * Lists the packaging movements of a year, with the packaging lines of a movement in a second grid
 * and in the print. Interroga does the work in three SQL phases over work tables: the selected
 * lines, the distinct movements among them, and those movements with the customer's name in the
 * chosen order. The lines are then indexed by number, date and causal, and chiave_movimento builds
 * the same key to find them for a row of the list. The work tables stay open after a run for that
 * lookup, until Azzera_variabili or the next Interroga closes them.
 */
#include "reports/imballi_officina/u_ssimbmov.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/imballi_liste.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace vorn {

TFM_SSIMBMOV *FM_SSIMBMOV = nullptr;

namespace {

// The text must match the index expression in Interroga character for character: number
// right-aligned on 6, date as eight digits, causal right-aligned on 3. Number 42 with causal 7
// gives four blanks and 42, the date, two blanks and 7, 17 characters in all. Changing a width on
// one side alone leaves the movements without their lines.
QString chiave_movimento(int numero, const QDate &data, int causale)
{
    return Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(causale, 3);
}

} // namespace

struct TFM_SSIMBMOV::Tabelle
{
    Tabella clienti{QStringLiteral("CLIENTI")}, imbmli{QStringLiteral("_IMBMLI")}, imbmoi{QStringLiteral("_IMBMOI")};
};

TFM_SSIMBMOV::TFM_SSIMBMOV(QWidget *owner)
    : Lista_numero(owner,
                   {.nome = QStringLiteral("FM_SSIMBMOV"),
                    .titolo = QStringLiteral(" Imballi - Lista Movimenti"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Imballi Movimenti - Lista.RTM"),
                    .attesa = QStringLiteral(" Selezione Movimenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate."),
                    .titolo_excel = QStringLiteral("Lista Movimenti Imballi")},
                   {.genere = Genere::Pagine,
                    .pagina = QStringLiteral("Lista Movimenti"),
                    .raggruppa = QStringLiteral("i Movimenti")},
                   {.file_anno = {QStringLiteral("IMBMOV.DBF"), QStringLiteral("CLIENTI.DBF"),
                                  QStringLiteral("IMBDET.DBF"), QStringLiteral("IMBALLI.DBF")},
                    .oggetto = QStringLiteral("documenti"),
                    .oggetto_anni = QStringLiteral("movimenti"),
                    .banda = QStringLiteral(" Movimenti - Anno "),
                    .anno_vuoto = QStringLiteral("Nell'anno selezionato non esistono Movimenti."),
                    .selezione = QStringLiteral(" Selezione Movimenti "),
                    .documento = Lista_documenti::MovimentiImballi,
                    .nome_documenti = QStringLiteral("Documenti"),
                    .spin_anno = true,
                    .griglia_causali = false}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PRINT->setText(QStringLiteral(" Stampa"));
    AE_DOCUMENTO = Numero("AE_DOCUMENTO", 6);
    Riga(QStringLiteral("N° Documento"), {AE_DOCUMENTO});
    Campi_intervalli(QStringLiteral("Numero iniziale"), QStringLiteral("Numero finale"));
    // The position of each text picks the ORDER BY in kOrdini, so the two lists must keep the same
    // order and length.
    Campi_lista({QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"), QStringLiteral("Tipo, Data"),
                 QStringLiteral("Cliente, Data")});
    // The entries are replaced by two whose index is the report's tag: 0 normale, 1 dettagliata.
    CB_TIPOLISTA->clear();
    CB_TIPOLISTA->addItems({QStringLiteral("normale"), QStringLiteral("dettagliata")});
    Campi_cliente(&m_t->clienti);
    Riga(QStringLiteral("ANNO"), {dxSE_ANNO});
    Accanto(ME_DATAELAB, Image4);
    Selezione_tipo.Crea(dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    // Enter on the ordering goes back to the print date, as on the last box.
    Giro_invio({CB_ORDINAMENTO, ME_DATAELAB});

    const QString g = QStringLiteral("DBG_LIS");
    auto col = [](const QString &griglia, const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                  const char *picture = "") {
        return Colonna_lista(griglia, campo, QString::fromUtf8(titolo), banda, tipo, larghezza,
                             QString::fromLatin1(picture));
    };
    std::vector<ui::GridColumn> lis{col(g, "NUMERO", "numero", 0, 'N', 60, "@ZE 999999"),
                                    col(g, "DATA", "data", 0, 'D', 80),
                                    col(g, "DESCTIPO", "tipo", 0, 'C', 110),
                                    col(g, "MMCC", "mc", 1, 'N', 40, "@ZE 9999"),
                                    col(g, "SSSS", "ss", 1, 'N', 40, "@ZE 9999"),
                                    col(g, "RAG_SOC", "ragione sociale", 1, 'C', 220),
                                    col(g, "NUMDOC", "numero", 2, 'N', 60, "@ZE 999999"),
                                    col(g, "DATDOC", "data", 2, 'D', 80),
                                    col(g, "NOTE", "note", 3, 'C', 200),
                                    col(g, "ROWID", "rowid", 3, 'C', 10),
                                    col(g, "TIPO_M", "TIPO_M", 3, 'C', 10),
                                    col(g, "TIPO", "TIPO", 3, 'C', 10),
                                    col(g, "CAUSALE", "causale", 3, 'N', 10)};
    // Hidden, not left out: Righe_dettaglio reads CAUSALE from the row through its column, and the
    // lines could not be found without it.
    for (ui::GridColumn &c : lis)
        if (c.field == u"ROWID" || c.field == u"TIPO_M" || c.field == u"TIPO" || c.field == u"CAUSALE")
            c.visible = false;
    const QString d = QStringLiteral("DBG_DET");
    std::vector<ui::GridColumn> det{col(d, "IMBALLO", "codice", 0, 'C', 60),
                                    col(d, "DESCIMB", "Descrizione", 0, 'C', 300),
                                    col(d, "QTA", "Qtà", 1, 'N', 90, "@ZE 999999999")};
    Imposta_griglie(
        std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis),
                                          std::vector<ui::GridBand>{{QStringLiteral(" Movimenti - Anno ")},
                                                                    {QStringLiteral("Cliente")},
                                                                    {QStringLiteral("Documento")},
                                                                    {QString()}}),
        std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(det),
                                          std::vector<ui::GridBand>{{QStringLiteral("Imballo")}, {QString()}}));
    Imposta_dettaglio_stampa(
        {.tabella = &m_t->imbmli, .pipeline = QStringLiteral("PP_IMBDET"), .chiave = [](const SqlRowSet &r) {
             return chiave_movimento(int(r.getInteger("NUMERO")), r.getDate("DATA"), int(r.getInteger("CAUSALE")));
         }});
    resize(1000, 700);
}

TFM_SSIMBMOV::~TFM_SSIMBMOV()
{
    if (FM_SSIMBMOV == this)
        FM_SSIMBMOV = nullptr;
}

std::vector<Tabella *> TFM_SSIMBMOV::Tabelle_anno()
{
    return {&m_t->clienti};
}

// No causals and no header prefill: never read.
Tabella &TFM_SSIMBMOV::Causamag()
{
    return m_t->clienti;
}

Tabella &TFM_SSIMBMOV::Testate()
{
    return m_t->clienti;
}

bool TFM_SSIMBMOV::formShow()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta()}, {}, catalogo, true) || !Apertura())
        return false;
    Azzera_variabili();
    return true;
}

void TFM_SSIMBMOV::Azzera_variabili()
{
    // The work tables are closed here so that Righe_dettaglio finds no lines of the old run after
    // a reset.
    for (Tabella *t : {&m_t->imbmli, &m_t->imbmoi})
        if (t->IsOpen())
            t->Close();
    Lista_numero::Azzera_variabili();
    Selezione_tipo.Spunta_tutte();
    if (ME_DATAELAB->isEmptyDate())
        ME_DATAELAB->setDate(Oggi());
}

// No single statement gives this list: Interroga runs its own phases.
void TFM_SSIMBMOV::Istruzione(QString &, std::vector<SqlValue> &) const {}

bool TFM_SSIMBMOV::Interroga()
{
    Tabelle &t = *m_t;
    const QString area = Sessione_corrente().Area_comune_2;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Movimenti ") + QString::number(Anno_lista()) +
                                 QStringLiteral(" in corso ..."));
    // The tables of the previous run are closed first, since their files are deleted next and
    // written again by the phases. A file that does not exist yet is no error: the result of
    // remove is not looked at.
    for (Tabella *x : {&t.imbmli, &t.imbmoi})
        if (x->IsOpen())
            x->Close();
    for (const char *f : {"_IMBMLI.DBF", "_IMBSEL.DBF", "_IMBMOI.DBF", "_IMBMLI.NTX"})
        QFile::remove(QDir(area).filePath(QString::fromLatin1(f)));
    const auto lavoro = [&area](const char *n) { return Percorso_tabella_sql(area, QString::fromLatin1(n)); };
    Selezione_imballi s;
    s.colonne = Selezione_imballi::Colonne::Movimenti;
    s.testi = Testi_tipo_imballo::Maiuscoli;
    s.imbdet = Tabella_sql(QStringLiteral("IMBDET"));
    s.imbmov = Tabella_sql(QStringLiteral("IMBMOV"));
    s.imballi = Tabella_sql(QStringLiteral("IMBALLI"));
    s.tipi = Selezione_tipo.Tipi();
    if (Intervalli()) {
        // A number of zero or less sets no limit of its own. A final number alone, say 50, becomes
        // 1 to 50, so a movement with number 0 stays out; an initial number alone, say 10, leaves
        // the upper end unset.
        const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
        if (ni > 0)
            s.numero_da = ni;
        else if (nf > 0)
            s.numero_da = 1;
        if (nf > 0)
            s.numero_a = nf;
        s.data_da = ME_DATAINI->date();
        s.data_a = ME_DATAFIN->date();
    }
    s.mmcc = Mmcc();
    s.ssss = Ssss();
    s.numdoc = Stringa_in_intero(AE_DOCUMENTO->text());
    static const char *const kOrdini[] = {"ORDER BY M.NUMERO,M.DATA ", "ORDER BY M.DATA,M.NUMERO ",
                                          "ORDER BY M.DESCTIPO,M.DATA,M.NUMERO ", "ORDER BY RAG_SOC,M.DATA,M.NUMERO "};
    // The clamp turns a combo with no choice (-1) into the first ordering instead of an index
    // outside the array.
    const int o = std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 3);
    SqlConnection c;
    Prepara_connessione_archivi(c);
    QString errore;
    // Runs one phase and tells whether it succeeded; on failure the message carries the phase's
    // number and the engine's text. The column hints are set anew each time, so the empty list of
    // phase 2 replaces those of phase 1.
    const auto fase = [&](int n, const QString &sql, const std::vector<SqlValue> &valori,
                          std::vector<SqlColumnHint> tipi) {
        SB_INFO->setPanelText(0, QStringLiteral(" FASE %1 di 3").arg(n));
        c.setIntoHints(std::move(tipi));
        if (c.exec(sql, nullptr, valori))
            return true;
        errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti %1.\nFine Lavoro.\n\n").arg(n) +
                 c.lastError();
        return false;
    };
    Parametri_sql p;
    // Building the statement is what fills p, so this comes before p.Valori() is read, and s must
    // be complete by now.
    const QString sql1 = Istruzione_imballi(s, lavoro("_IMBMLI"), p);
    Colonne_into h3;
    // RAG_SOC is a text joined in phase 3, not a stored column, so its width in the work table is
    // given here.
    h3.Testo(QStringLiteral("RAG_SOC"), 100);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // From here to the restored cursor there is no early return: a failed step only turns ok to
    // false, so the disconnect and the cursor's restore are still reached.
    bool ok = c.connect();
    if (!ok)
        errore =
            QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti 1.\nFine Lavoro.\n\n") + c.lastError();
    // With no type ticked nothing is sent. A failed connection has already left its own message
    // and keeps it.
    if (ok && s.tipi.isEmpty()) {
        errore = Caselle_tipi_imballo::Errore_nessun_tipo();
        ok = false;
    }
    // The chain stops at the first failed phase. Phase 1 writes the lines; phase 2 leaves out the
    // packaging fields, so DISTINCT turns a movement with three codes from three rows into one.
    // Phase 3 uses an outer join, which keeps movements whose customer is not in CLIENTI. In the
    // name the blank is added before LTRIM, so an empty part leaves nothing: ALFA, an empty
    // DE_AGG1 and SNC give ALFA SNC with one blank.
    ok = ok && fase(1, sql1, p.Valori(), Colonne_imballi(s)) &&
         fase(2,
              QStringLiteral("SELECT DISTINCT M.ROWID, M.TIPO_M, M.NUMERO, M.DATA, M.CAUSALE, M.TIPO, M.MMCC, M.SSSS, "
                             "M.NUMDOC, M.DATDOC, M.NOTE, M.DESCTIPO INTO ") +
                  lavoro("_IMBSEL") + QStringLiteral(" FROM ") + lavoro("_IMBMLI") + QStringLiteral(" M"),
              {}, {}) &&
         fase(3,
              QStringLiteral("SELECT DISTINCT M.*, UPPER(LTRIM(TRIM(CL.RAG_SOC)||' ')||LTRIM(TRIM(CL.DE_AGG1)||' ')||"
                             "TRIM(CL.DE_AGG2)) AS RAG_SOC INTO ") +
                  lavoro("_IMBMOI") + QStringLiteral(" FROM ") + lavoro("_IMBSEL") +
                  QStringLiteral(" M LEFT OUTER JOIN ") + Tabella_sql(QStringLiteral("CLIENTI")) +
                  QStringLiteral(" CL ON ((M.MMCC=CL.MMCC) AND (M.SSSS=CL.SSSS)) ") + QString::fromLatin1(kOrdini[o]),
              {}, h3.Elenco());
    c.disconnect();
    QApplication::restoreOverrideCursor();
    if (ok) {
        try {
            if (!Apri_file_tabella(t.imbmli, true, QStringLiteral("_IMBMLI.DBF"), {}, area, false)) {
                errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura File Dettagli.\nFine Lavoro.");
                ok = false;
            } else {
                t.imbmli.Index(QDir(area).filePath(QStringLiteral("_IMBMLI.NTX")).toStdString(),
                               QStringLiteral("STR(NUMERO,6)+DTOS(DATA)+STR(CAUSALE,3)"));
            }
        } catch (const TableError &e) {
            errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura File Dettagli.\nFine Lavoro.\n\n") +
                     QString::fromStdString(e.what());
            ok = false;
        }
    }
    // No index is built on this table: the order of the list comes from the ORDER BY of phase 3.
    if (ok && !Apri_file_tabella(t.imbmoi, true, QStringLiteral("_IMBMOI.DBF"), {}, area, false)) {
        errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura File Movimenti.\nFine Lavoro.");
        ok = false;
    }
    ok = ok && Righe_da_lavoro(t.imbmoi, QStringLiteral("_IMBMOI"));
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (!ok) {
        // errore is still empty when Righe_da_lavoro is what failed, and then no message is shown
        // from here.
        if (!errore.isEmpty())
            Mostra_messaggio(errore);
        return false;
    }
    if (Righe_esecuzione().recordCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    Righe_esecuzione().first();
    return true;
}

std::vector<ui::RowsetModel::Row> TFM_SSIMBMOV::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    const auto v = [&](const char *campo) { return riga.values[size_t(Lista()->Colonna(QString::fromLatin1(campo)))]; };
    // After a reset the lines table is closed, and a row then simply has no lines.
    if (!m_t->imbmli.IsOpen())
        return {};
    return Righe_per_chiave(m_t->imbmli,
                            chiave_movimento(v("NUMERO").toInt(), v("DATA").toDate(), v("CAUSALE").toInt()));
}

std::vector<std::pair<QString, QString>> TFM_SSIMBMOV::Etichette() const
{
    QString intesta;
    if (Intervalli()) {
        const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
        const QString n = Testo_intervallo(QStringLiteral("Numero"), ni > 0 ? QString::number(ni) : QString(),
                                           nf > 0 ? QString::number(nf) : QString());
        const QString d =
            Testo_intervallo(QStringLiteral("Periodo"), ME_DATAINI->isEmptyDate() ? QString() : ME_DATAINI->text(),
                             ME_DATAFIN->isEmptyDate() ? QString() : ME_DATAFIN->text());
        // When both ranges are given, the number is printed and the period is left out, though
        // both limit the list.
        intesta = !n.isEmpty() ? n : d;
        if (!intesta.isEmpty())
            intesta += QStringLiteral(" -  ");
    }
    QString tipo;
    if (Mmcc() > 0 && Ssss() > 0)
        tipo = QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  -  ");
    tipo += QStringLiteral("Ordine per : ") + CB_ORDINAMENTO->currentText();
    return {{QStringLiteral("LBS_INTESTA"), intesta}, {QStringLiteral("LBS_INTETIPO"), tipo}};
}

int TFM_SSIMBMOV::Tag() const
{
    return CB_TIPOLISTA->currentIndex();
}

std::unique_ptr<report::Pipeline> TFM_SSIMBMOV::Pipeline_righe()
{
    std::unique_ptr<report::Pipeline> p = Lista_numero::Pipeline_righe();
    // The pipeline's tag carries the year, while the report's own tag tells the plain list from
    // the detailed one.
    p->tag = Anno_lista();
    return p;
}

} // namespace vorn
