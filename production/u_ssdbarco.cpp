#include "production/u_ssdbarco.h"

#include "lib/archivi/sessione.h"
#include "lib/distinta/lista_distinta.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>

namespace vorn {

namespace {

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
    for (int i = 0; i < 7; ++i) {
        const QString c = valore.mid(i * 4, 3).trimmed();
        if (!c.isEmpty())
            codici << c;
    }
    return codici.join(QStringLiteral(" - "));
}

TFM_SSDBARCO::TFM_SSDBARCO(QWidget *owner) : Report_distinta(owner, descrizioneMaterie())
{
    CB_MODELLO = new ui::ComboBox(this, QStringLiteral("CB_MODELLO"));
    CB_MODELLO->addItems({QStringLiteral("con pittogrammi"), QStringLiteral("normale")});
    Pannello()->addRow(QStringLiteral("Modello"), CB_MODELLO);
    Chiudi_pannello();
    TB_CONF->setToolTip(QStringLiteral("F10 - Esegue la lista"));
}

QByteArray TFM_SSDBARCO::Layout_predefinito(bool pittogrammi)
{
    Layout_stampa l{.titolo = QStringLiteral("ELENCO MATERIE PRIME "),
                    .colonne = {{QStringLiteral("NOME COMMERCIALE"), QStringLiteral("NOMECOM"), 60},
                                {QStringLiteral("NOME CHIMICO"), QStringLiteral("NOMECHI"), 55},
                                {QStringLiteral("N. CAS"), QStringLiteral("NUMEROCASS"), 22},
                                {QStringLiteral("N. CE"), QStringLiteral("NUMEROCEE"), 22}},
                    .orizzontale = true};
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
    sql = QStringLiteral("SELECT A.CODICE AS CODICE, A.DESC AS \"DESC\", C.NOMECO1 AS NOMECO1, C.NOMECO2 AS NOMECO2, "
                         "C.NOMECO3 AS NOMECO3, C.NOMECH1 AS NOMECH1, C.NOMECH2 AS NOMECH2, C.NOMECH3 AS NOMECH3, "
                         "C.NUMEROCASS AS NUMEROCASS, C.NUMEROCEE AS NUMEROCEE, C.FRASI AS FRASI, C.CONSIGLI AS "
                         "CONSIGLI, TRIM(F.RAG_SOC) || ' ' || TRIM(F.DE_AGG1) AS RAG_SOC, F.MMCC AS MMCC, F.SSSS AS "
                         "SSSS FROM ARTICOLI A LEFT OUTER JOIN ARTDBASE C ON A.CODICE = C.CODICE LEFT OUTER JOIN "
                         "FORNITOR F ON A.MMCC_FORAB = F.MMCC AND A.SSSS_FORAB = F.SSSS WHERE (C.NOMECO1 IS NOT NULL) "
                         "AND ") +
          Condizioni(QStringLiteral("A"), QStringLiteral("A.CODICE"), p, false) +
          QStringLiteral(" ORDER BY UPPER(C.NOMECO1)");
    return true;
}

QString TFM_SSDBARCO::Modello() const
{
    return CB_MODELLO->currentIndex() == 0 ? QStringLiteral("Distinta - elenco materie prime con pittogrammi.RTM")
                                           : QStringLiteral("Distinta - elenco materie prime.RTM");
}

bool TFM_SSDBARCO::Carica_modello_scelto()
{
    QString errore;
    bool manca = false;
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

bool TFM_SSDBARCO::Conferma()
{
    Stacca_disegno();
    const bool pittogrammi = CB_MODELLO->currentIndex() == 0;
    const QString nome = Modello();
    SqlRowSet righe;
    QString errore;
    {
        ui::BusyCursor clessidra;
        QString sql;
        Parametri_sql p;
        Istruzione(sql, p, errore);
        if (!Interroga(sql, p, righe, errore)) {
            Mostra_messaggio(Descrizione().errore_sql + errore);
            Pulizia();
            return false;
        }
    }
    if (righe.recordCount() == 0) {
        Mostra_messaggio(Descrizione().vuoto);
        Pulizia();
        return false;
    }
    if (!Carica_modello_scelto()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello : \" ") + nome +
                         QStringLiteral(" \"\n\nIl modello non è installato.\n\nImpossibile effettuare la lista."));
        Pulizia();
        return false;
    }
    const QStringList colonne{
        QStringLiteral("CODICE"), QStringLiteral("DESC"), QStringLiteral("NOMECOM"), QStringLiteral("NOMECHI"),
        QStringLiteral("NUMEROCASS"), QStringLiteral("NUMEROCEE"), QStringLiteral("FRASIH"), QStringLiteral("FRASIP"),
        QStringLiteral("RAG_SOC"), QStringLiteral("IMMAGINE"), QStringLiteral("PITTOGRAMMA"),
        // The fields as stored, for the installation's templates.
        QStringLiteral("NOMECO1"), QStringLiteral("NOMECO2"), QStringLiteral("NOMECO3"), QStringLiteral("NOMECH1"),
        QStringLiteral("NOMECH2"), QStringLiteral("NOMECH3"), QStringLiteral("FRASI"), QStringLiteral("CONSIGLI"),
        QStringLiteral("MMCC"), QStringLiteral("SSSS")};
    report::MemoryPipeline lista(QStringLiteral("PP_STAMPA"), colonne);
    for (bool c = righe.first(); c; c = righe.next()) {
        // Pictograms: the code (made safe for a file name) + ".JPG" in Area_immagini.
        const QString immagine = pittogrammi ? Immagine_jpg_articolo(righe.getString("CODICE"), true) : QString();
        lista.addRow(
            {XValue::text(righe.getString("CODICE")),
             XValue::text(righe.getString("DESC")),
             XValue::text(unite({righe.getString("NOMECO1"), righe.getString("NOMECO2"), righe.getString("NOMECO3")})),
             XValue::text(unite({righe.getString("NOMECH1"), righe.getString("NOMECH2"), righe.getString("NOMECH3")})),
             XValue::text(righe.getString("NUMEROCASS")),
             XValue::text(righe.getString("NUMEROCEE")),
             XValue::text(Codici_frasi(righe.getString("FRASI"))),
             XValue::text(Codici_frasi(righe.getString("CONSIGLI"))),
             XValue::text(righe.getString("RAG_SOC")),
             XValue::number(immagine.isEmpty() ? 0 : 1),
             XValue::text(immagine),
             XValue::text(righe.getString("NOMECO1")),
             XValue::text(righe.getString("NOMECO2")),
             XValue::text(righe.getString("NOMECO3")),
             XValue::text(righe.getString("NOMECH1")),
             XValue::text(righe.getString("NOMECH2")),
             XValue::text(righe.getString("NOMECH3")),
             XValue::text(righe.getString("FRASI")),
             XValue::text(righe.getString("CONSIGLI")),
             XValue::number(righe.getDouble("MMCC")),
             XValue::number(righe.getDouble("SSSS"))});
    }
    Metti_etichetta("LBS_AREAIMG", QDir(Sessione_corrente().Area_immagini).path() + QLatin1Char('/'));
    const bool ok = Stampa_righe(lista, Ordine(), errore);
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    Pulizia();
    return ok;
}

} // namespace vorn
