/*
 * Fills a work table with one SQL statement, flags the rows that have a picture, copies them into
 * an in-memory row set and prints that. Conferma drives these steps in a fixed order: Istruzione
 * supplies the statement, Modello and Carica_modello_scelto the template, and the base class
 * prints. The work table behind m_arnoco is the state they share; it has to be closed before its
 * file is deleted and opened again once the statement has written it. The choice in CB_MODELLO
 * decides both the template and whether pictures are looked for.
 */
#include "production/u_ssdbarco.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/distinta/lista_distinta.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QProgressBar>

namespace vorn {

namespace {

// The texts and switches handed to the base class at construction. Conferma reads titolo,
// errore_sql and vuoto back through Descrizione(), so its messages are changed here.
Descrizione_report_distinta descrizioneMaterie()
{
    return {.nome_form = QStringLiteral("FM_SSDBARCO"),
            .titolo = QStringLiteral(" Lista Elenco Materie Prime"),
            .modello = {},
            .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n"),
            .errore_con_testo = true,
            .vuoto = QStringLiteral("ATTENZIONE !\n\nDati inesistenti con le selezioni impostate."),
            .lista_articoli = true};
}

// Trims each part and drops the blank ones, so an unused name column leaves no double space:
// "ACIDO ", "  " and "CITRICO" give "ACIDO CITRICO".
QString unite(const QStringList &parti)
{
    QStringList t;
    for (const QString &p : parti)
        if (!p.trimmed().isEmpty())
            t << p.trimmed();
    return t.join(u' ');
}

} // namespace

QString Codici_frasi(const QString &valore)
{
    QStringList codici;
    // Each slot is four characters wide, three for the code and one that is skipped, so "210 225 "
    // gives "210 - 225". A short value is fine, since mid() past the end returns an empty string.
    // The value must not be trimmed at the front, or the slots after a blank first one would
    // shift.
    for (int i = 0; i < 7; ++i) {
        const QString c = valore.mid(i * 4, 3).trimmed();
        if (!c.isEmpty())
            codici << c;
    }
    return codici.join(QStringLiteral(" - "));
}

TFM_SSDBARCO::TFM_SSDBARCO(QWidget *owner)
    : Report_distinta(owner, descrizioneMaterie()), m_arnoco(std::make_unique<Tabella>(QStringLiteral("_ARNOCO")))
{
    CB_MODELLO = new ui::ComboBox(this, QStringLiteral("CB_MODELLO"));
    // The order of the entries matters: index 0 is taken as the model with pictures by Modello and
    // Conferma.
    CB_MODELLO->addItems({QStringLiteral("con pittogrammi"), QStringLiteral("normale")});
    Pannello()->addRow(QStringLiteral("Modello"), CB_MODELLO);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    Pannello()->addRow(QString(), ProgressBar);
    Chiudi_pannello();
    TB_CONF->setToolTip(QStringLiteral("F10 - Esegue la lista"));
}

TFM_SSDBARCO::~TFM_SSDBARCO() = default;

bool TFM_SSDBARCO::formShow()
{
    m_articoli = std::make_unique<Tabella>(QStringLiteral("ARTICOLI"));
    m_ditta = std::make_unique<Tabella>(QStringLiteral("DITTA"));
    m_fornitor = std::make_unique<Tabella>(QStringLiteral("FORNITOR"));
    m_catalogo = std::make_unique<Tabella>(QStringLiteral("TABM2"));
    // Runs before the base class's formShow; when it fails, neither the close handler is
    // registered nor the base part run.
    if (!Apri_archivi(false, {m_articoli.get(), m_ditta.get(), m_fornitor.get()}, {}, *m_catalogo, true))
        return false;
    // The pointers are read when the form closes, not when the handler is registered, hence the
    // null test inside the loop.
    onClose([this] {
        for (Tabella *t : {m_articoli.get(), m_ditta.get(), m_fornitor.get(), m_arnoco.get()})
            if (t)
                t->Close();
    });
    return Report_distinta::formShow();
}

QByteArray TFM_SSDBARCO::Layout_predefinito(bool pittogrammi)
{
    // The second text of each column is a field name and has to match a column of the list built
    // in Conferma. The widths add up to 239, or 269 with the picture column.
    Layout_stampa l{.titolo = QStringLiteral("ELENCO MATERIE PRIME "),
                    .colonne = {{QStringLiteral("NOME COMMERCIALE"), QStringLiteral("NOMECOM"), 60},
                                {QStringLiteral("NOME CHIMICO"), QStringLiteral("NOMECHI"), 55},
                                {QStringLiteral("N. CAS"), QStringLiteral("NUMEROCASS"), 22},
                                {QStringLiteral("N. CE"), QStringLiteral("NUMEROCEE"), 22}},
                    .orizzontale = true};
    // The picture column goes between the EC number and the H statements; its field holds a file
    // path, which immagine marks to be drawn as a picture.
    if (pittogrammi)
        l.colonne.push_back({.didascalia = QStringLiteral("PITTOGRAMMI"),
                             .campo = QStringLiteral("PITTOGRAMMA"),
                             .larghezza = 30,
                             .immagine = true});
    l.colonne.push_back({QStringLiteral("FRASI H"), QStringLiteral("FRASIH"), 40});
    l.colonne.push_back({QStringLiteral("FRASI P"), QStringLiteral("FRASIP"), 40});
    return Layout_stampa_xml(l);
}

bool TFM_SSDBARCO::Istruzione(QString &sql, Parametri_sql &p, QString &)
{
    // The test on C.NOMECO1 drops articles without a row in ARTDBASE, although that join is an
    // outer one; an article without a supplier stays in. The constant 0 AS IMMAGINE creates the
    // flag column that Conferma sets later. Condizioni has to yield a condition, because the text
    // before it ends in AND, and it puts its values in p, which must go to the query together with
    // the statement.
    sql = QStringLiteral("SELECT A.CODICE AS CODICE, A.DESC AS \"DESC\", C.*, TRIM(F.RAG_SOC) || ' ' || "
                         "TRIM(F.DE_AGG1) AS RAG_SOC, F.MMCC AS MMCC, F.SSSS AS SSSS, 0 AS IMMAGINE INTO ") +
          Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QStringLiteral("_ARNOCO")) +
          QStringLiteral(" FROM ARTICOLI A LEFT OUTER JOIN ARTDBASE C ON A.CODICE = C.CODICE LEFT OUTER JOIN "
                         "FORNITOR F ON A.MMCC_FORAB = F.MMCC AND A.SSSS_FORAB = F.SSSS WHERE (C.NOMECO1 IS NOT NULL) "
                         "AND ") +
          Condizioni(QStringLiteral("A"), QStringLiteral("A.CODICE"), p, false) +
          QStringLiteral(" ORDER BY UPPER(C.NOMECO1)");
    return true;
}

void TFM_SSDBARCO::Pulizia()
{
    // Every return of Conferma comes through here, so the table does not stay open between runs.
    if (m_arnoco)
        m_arnoco->Close();
    Report_distinta::Pulizia();
}

QString TFM_SSDBARCO::Modello() const
{
    // Any index other than 0, even -1 for no selection, gives the plain template.
    return CB_MODELLO->currentIndex() == 0 ? QStringLiteral("Distinta - elenco materie prime con pittogrammi.RTM")
                                           : QStringLiteral("Distinta - elenco materie prime.RTM");
}

bool TFM_SSDBARCO::Carica_modello_scelto()
{
    QString errore;
    bool manca = false;
    // The error text and the missing flag are dropped: callers learn only whether the template
    // loaded and word their own message.
    return Carica_modello(Modello(), true, errore, manca);
}

void TFM_SSDBARCO::Disegna()
{
    if (!Carica_modello_scelto()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello : \" ") + Modello() +
                         QStringLiteral(" \"\n\nIl modello non è installato."));
        return;
    }
    Disegno_modale(nullptr);
}

// Returns true only when the print succeeded. The earlier exits show a message, reset the form
// through Pulizia and return false.
bool TFM_SSDBARCO::Conferma()
{
    Stacca_disegno();
    const bool pittogrammi = CB_MODELLO->currentIndex() == 0;
    const QString nome = Modello();
    const QString comune = Sessione_corrente().Area_comune_2;
    QString errore;
    {
        // The work table _ARNOCO made anew by the statement; it stays on
        // disk until the next run.
        ui::BusyCursor clessidra;
        // Closing first releases the file; Windows normally refuses to delete a file that is still
        // open.
        m_arnoco->Close();
        QFile::remove(QDir(comune).filePath(QStringLiteral("_ARNOCO.DBF")));
        QString sql;
        Parametri_sql p;
        Istruzione(sql, p, errore);
        SqlConnection q;
        Prepara_connessione_archivi(q);
        // The flag column comes from a constant and has no source field to take its type from. The
        // hint makes it numeric, one digit and no decimals, enough for 0 and 1.
        q.setIntoHints({{"IMMAGINE", 'N', 1, 0}});
        SqlRowSet righe;
        // When the connection fails the statement is not tried; both failures end in the same
        // message, followed by the connection's own error text.
        if (!q.connect() || !q.open(sql, righe, p.Valori())) {
            Mostra_messaggio(Descrizione().errore_sql + q.lastError());
            Pulizia();
            return false;
        }
        if (righe.recordCount() == 0) {
            Mostra_messaggio(Descrizione().vuoto);
            Pulizia();
            return false;
        }
    }
    // The connection and its row set went out of scope with the block above, so they are gone
    // before the file is opened as a table.
    if (!Apri_file_tabella(*m_arnoco, true, QStringLiteral("_ARNOCO.DBF"), QString(), comune, false)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura File Nomi.\nFine Lavoro."));
        Pulizia();
        return false;
    }
    Tabella &t = *m_arnoco;
    // Order 0 is the physical order of the records, which is the one the statement wrote: by
    // upper-case NOMECO1.
    t.SetOrder(0);
    // Pictograms: the code (made safe for a file name) + ".JPG" in Area_immagini.
    try {
        // With the plain model the walk is skipped and IMMAGINE stays 0 in the rows, so the print
        // loop below looks up no picture.
        if (pittogrammi) {
            Avanzamento_barra barra(SB_INFO);
            barra.Imposta_progresso(ProgressBar);
            Operazione_lunga op(&barra, Descrizione().titolo);
            op.senza_abbandono();
            const int n = t.RecCount();
            int i = 0;
            for (t.GoTop(); !t.Eof(); t.Skip(1)) {
                op.progresso(++i, n);
                // The answer is ignored, so the walk goes on to the last row.
                op.abbandonato();
                // An empty path means that the article has no picture, and its flag keeps the 0
                // from the statement.
                if (!Immagine_jpg_articolo(t.GetString("CODICE"), true).isEmpty()) {
                    t.ReplaceDouble("IMMAGINE", 1);
                    t.Commit();
                }
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Pulizia();
        return false;
    }
    if (!Carica_modello_scelto()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello : \" ") + nome +
                         QStringLiteral(" \"\n\nIl modello non è installato.\n\nImpossibile effettuare la lista."));
        Pulizia();
        return false;
    }
    // Names and values are matched by position: the 21 names here and the 21 values in addRow must
    // keep the same order, and a new column needs an entry in both.
    const QStringList colonne{
        QStringLiteral("CODICE"), QStringLiteral("DESC"), QStringLiteral("NOMECOM"), QStringLiteral("NOMECHI"),
        QStringLiteral("NUMEROCASS"), QStringLiteral("NUMEROCEE"), QStringLiteral("FRASIH"), QStringLiteral("FRASIP"),
        QStringLiteral("RAG_SOC"), QStringLiteral("IMMAGINE"), QStringLiteral("PITTOGRAMMA"),
        // The fields as stored, for the installation's templates.
        QStringLiteral("NOMECO1"), QStringLiteral("NOMECO2"), QStringLiteral("NOMECO3"), QStringLiteral("NOMECH1"),
        QStringLiteral("NOMECH2"), QStringLiteral("NOMECH3"), QStringLiteral("FRASI"), QStringLiteral("CONSIGLI"),
        QStringLiteral("MMCC"), QStringLiteral("SSSS")};
    report::MemoryPipeline lista(QStringLiteral("PP_STAMPA"), colonne);
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        const bool figura = t.GetInteger("IMMAGINE") == 1;
        // The path is looked up again only for flagged rows; the table stores the flag, not the
        // path.
        const QString immagine = figura ? Immagine_jpg_articolo(t.GetString("CODICE"), true) : QString();
        lista.addRow({XValue::text(t.GetTrimString("CODICE")),
                      XValue::text(t.GetTrimString("DESC")),
                      XValue::text(unite({t.GetString("NOMECO1"), t.GetString("NOMECO2"), t.GetString("NOMECO3")})),
                      XValue::text(unite({t.GetString("NOMECH1"), t.GetString("NOMECH2"), t.GetString("NOMECH3")})),
                      XValue::text(t.GetTrimString("NUMEROCASS")),
                      XValue::text(t.GetTrimString("NUMEROCEE")),
                      XValue::text(Codici_frasi(t.GetString("FRASI"))),
                      XValue::text(Codici_frasi(t.GetString("CONSIGLI"))),
                      XValue::text(t.GetTrimString("RAG_SOC")),
                      XValue::number(figura ? 1 : 0),
                      XValue::text(immagine),
                      XValue::text(t.GetTrimString("NOMECO1")),
                      XValue::text(t.GetTrimString("NOMECO2")),
                      XValue::text(t.GetTrimString("NOMECO3")),
                      XValue::text(t.GetTrimString("NOMECH1")),
                      XValue::text(t.GetTrimString("NOMECH2")),
                      XValue::text(t.GetTrimString("NOMECH3")),
                      XValue::text(t.GetString("FRASI")),
                      XValue::text(t.GetString("CONSIGLI")),
                      XValue::number(t.GetDouble("MMCC")),
                      XValue::number(t.GetDouble("SSSS"))});
    }
    // QDir drops the trailing slash of a folder that is not a root, so the label ends in exactly
    // one slash however the folder was entered.
    Metti_etichetta("LBS_AREAIMG", QDir(Sessione_corrente().Area_immagini).path() + QLatin1Char('/'));
    const bool ok = Stampa_righe(lista, Ordine(), errore);
    // A failed print without an error text ends without a message.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    Pulizia();
    return ok;
}

} // namespace vorn
