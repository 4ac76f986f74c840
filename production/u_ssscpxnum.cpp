#include "production/u_ssscpxnum.h"

#include "lib/anagrafiche/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QFormLayout>
#include <QLineEdit>

namespace vorn {

namespace {

QByteArray layoutListaProduzione()
{
    const QString kg = QStringLiteral("#0.000");
    return Layout_stampa_xml(
        {.titolo = QStringLiteral("SCHEDE PRODUZIONE - Lista per Numero"),
         .colonne = {{QStringLiteral("Numero"), QStringLiteral("NUMERO"), 15, QStringLiteral("#0"), true},
                     {QStringLiteral("Sigla"), QStringLiteral("SIGLA"), 10},
                     {QStringLiteral("Data"), QStringLiteral("DATA"), 22},
                     {QStringLiteral("Prodotto"), QStringLiteral("PRODOTTO"), 30},
                     {QStringLiteral("Descrizione"), QStringLiteral("DESCART"), 60},
                     {QStringLiteral("Qtà prodotta"), QStringLiteral("QTA"), 25, kg, true, true},
                     {QStringLiteral("Totale Costo"), QStringLiteral("TOTALE"), 25, QStringLiteral("#,0.00"), true,
                      true},
                     {QStringLiteral("Qtà confezionata"), QStringLiteral("QTAUTI"), 25, kg, true, true},
                     {QStringLiteral("Qtà disponibile"), QStringLiteral("QTADIF"), 25, kg, true, true}},
         .orizzontale = true,
         .totale = QStringLiteral("QTA")});
}

// Dates and numbers go into the statement as literals; the one typed
// text, the sigla, quoted with its apostrophes doubled.
QString isoProduzione(const QDate &d)
{
    return QStringLiteral("'") + d.toString(Qt::ISODate) + QStringLiteral("'");
}

} // namespace

TFM_SSSCPXNUM::TFM_SSSCPXNUM(QWidget *owner)
    : Stampa_selezione(owner, QStringLiteral("FM_SSSCPXNUM"), QStringLiteral(" Schede Produzione - Lista per Numero"))
{
    TB_CONF->setText(QStringLiteral(" F10 - Conferma la stampa"));
    auto *f = new QFormLayout();
    Corpo()->addLayout(f);
    auto data = [this, f](const char *nome, const char *titolo) {
        auto *d = new ui::DateEdit(this, QString::fromLatin1(nome));
        f->addRow(QString::fromUtf8(titolo), d);
        return d;
    };
    auto numero = [this, f](const char *nome, const char *titolo) {
        auto *e = new ui::AlignEdit(this, QString::fromLatin1(nome));
        e->setMaxLength(6);
        f->addRow(QString::fromUtf8(titolo), e);
        return e;
    };
    ME_DATAELAB = data("ME_DATAELAB", "Data elaborazione");
    ME_DATAINI = data("ME_DATAINI", "Data iniziale");
    ME_DATAFIN = data("ME_DATAFIN", "Data finale");
    AE_NUMEROINI = numero("AE_NUMEROINI", "Numero iniziale");
    AE_NUMEROFIN = numero("AE_NUMEROFIN", "Numero finale");
    ED_SIGLA = new QLineEdit(this);
    ED_SIGLA->setObjectName(QStringLiteral("ED_SIGLA"));
    ED_SIGLA->setMaxLength(3);
    f->addRow(QStringLiteral("Sigla"), ED_SIGLA);
    ED_ARTICOLO = new QLineEdit(this);
    ED_ARTICOLO->setObjectName(QStringLiteral("ED_ARTICOLO"));
    ED_ARTICOLO->setMaxLength(20);
    f->addRow(QStringLiteral("Articolo"), ED_ARTICOLO);
    auto scelta = [this, f](const char *nome, const char *titolo, const QStringList &voci) {
        auto *c = new ui::ComboBox(this, QString::fromLatin1(nome));
        c->addItems(voci);
        f->addRow(QString::fromUtf8(titolo), c);
        return c;
    };
    CB_TIPOLISTA =
        scelta("CB_TIPOLISTA", "Tipo lista", {QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    CB_SELEZIONE = scelta("CB_SELEZIONE", "Selezione",
                          {QStringLiteral("Tutte"), QStringLiteral("Aperte"), QStringLiteral("Chiuse"),
                           QStringLiteral("da Confezionare"), QStringLiteral("da Confezionare e parz. Confezionate"),
                           QStringLiteral("parzialmente Confezionate"), QStringLiteral("Confezionate")});
    CB_ORDINE =
        scelta("CB_ORDINE", "Ordina per",
               {QStringLiteral("Numero"), QStringLiteral("Codice prodotto"), QStringLiteral("Descrizione prodotto")});
    Chiudi_corpo();
}

TFM_SSSCPXNUM::~TFM_SSSCPXNUM()
{
    if (FM_SSSCPXNUM == this)
        FM_SSSCPXNUM = nullptr;
}

bool TFM_SSSCPXNUM::formShow()
{
    QString errore;
    bool manca = false;
    if (!Carica_modello(QStringLiteral("Schede produzione - Lista per numero.RTM"), false, errore, manca))
        Report().loadFromXml(layoutListaProduzione());
    Pulizia();
    return true;
}

void TFM_SSSCPXNUM::Pulizia()
{
    for (QLineEdit *e :
         {static_cast<QLineEdit *>(AE_NUMEROINI), static_cast<QLineEdit *>(AE_NUMEROFIN), ED_ARTICOLO, ED_SIGLA})
        e->clear();
    for (ui::ComboBox *cb : {CB_TIPOLISTA, CB_SELEZIONE, CB_ORDINE})
        cb->setCurrentIndex(0);
    ME_DATAELAB->setDate(QDate::currentDate());
    Tabella schede(QStringLiteral("PRODUZIO")), ditta(QStringLiteral("DITTA")), catalogo(QStringLiteral("TABM2"));
    if (Apri_archivi(false, {&schede, &ditta}, {}, catalogo, true)) {
        schede.SetOrder(1);
        schede.GoTop();
        if (!schede.Eof() && schede.GetInteger("NUMERO") > 0)
            AE_NUMEROINI->setValue(schede.GetInteger("NUMERO"));
        schede.GoBottom();
        if (!schede.Eof() && schede.GetInteger("NUMERO") > 0)
            AE_NUMEROFIN->setValue(schede.GetInteger("NUMERO"));
        ditta.GoTop();
        ME_DATAINI->setDate(ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAILA"));
        ME_DATAFIN->setDate(ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAFLA"));
    }
    if (SB_INFO)
        SB_INFO->setSimpleText({});
    ME_DATAELAB->setFocus();
}

bool TFM_SSSCPXNUM::Conferma()
{
    const QDate da = ME_DATAINI->date(), a = ME_DATAFIN->date();
    if (da.isValid() && (!a.isValid() || da > a)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return false;
    }
    int n1 = int(AE_NUMEROINI->value()), n2 = int(AE_NUMEROFIN->value());
    if (n2 < n1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
        AE_NUMEROINI->setFocus();
        return false;
    }
    if (n1 == 0)
        n1 = 1;
    if (n2 == 0)
        n2 = 999999;
    const QDate fine = a.isValid() ? a : QDate(2099, 12, 31);
    const QString sigla = ED_SIGLA->text().trimmed().toUpper();
    const QString articolo = ED_ARTICOLO->text().trimmed().toUpper();
    SB_INFO->setSimpleText(QStringLiteral(" Selezione Schede Produzioni in corso ..."));
    Metti_etichetta("LBS_INTE1", QStringLiteral("Da Data : ") + ME_DATAINI->dateText() + QStringLiteral(" a Data : ") +
                                     ME_DATAFIN->dateText() + QStringLiteral("  Da Numero : ") + AE_NUMEROINI->text() +
                                     QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text());
    Metti_etichetta("LBS_INTE2",
                    (sigla.isEmpty() ? QString() : QStringLiteral("Sigla : ") + sigla + QStringLiteral("    ")) +
                        QStringLiteral("Selezione Schede : ") + CB_SELEZIONE->currentText());
    Metti_etichetta("LBS_DATAELAB", ME_DATAELAB->dateText());
    Parametri_sql p;
    QString sql =
        QStringLiteral("SELECT PRODUZIO.*, ARTICOLI.DESC AS DESCART, (PRODUZIO.QTA-PRODUZIO.QTAUTI) AS QTADIF "
                       "FROM PRODUZIO PRODUZIO LEFT OUTER JOIN ARTICOLI ARTICOLI ON "
                       "(PRODUZIO.PRODOTTO=ARTICOLI.CODICE) WHERE (PRODUZIO.NUMERO>=") +
        QString::number(n1) + QStringLiteral(") AND (PRODUZIO.NUMERO<=") + QString::number(n2) + QStringLiteral(") ");
    if (da.isValid())
        sql += QStringLiteral("AND (PRODUZIO.DATA BETWEEN ") + isoProduzione(da) + QStringLiteral(" AND ") +
               isoProduzione(fine) + QStringLiteral(") ");
    else
        sql += QStringLiteral("AND ((PRODUZIO.DATA<=") + isoProduzione(fine) +
               QStringLiteral(") OR (PRODUZIO.DATA IS NULL)) ");
    if (!sigla.isEmpty())
        sql += QStringLiteral("AND (UPPER(PRODUZIO.SIGLA)=") + p.Testo(sigla) + QStringLiteral(") ");
    if (!articolo.isEmpty())
        sql += QStringLiteral("AND (UPPER(PRODUZIO.PRODOTTO)=") + p.Testo(articolo) + QStringLiteral(") ");
    static const char *const stati[] = {"",
                                        "AND (PRODUZIO.CHIUSA IS NULL) ",
                                        "AND (PRODUZIO.CHIUSA=1) ",
                                        "AND (PRODUZIO.QTAUTI IS NULL) ",
                                        "AND ((PRODUZIO.QTAUTI IS NULL) OR (PRODUZIO.QTA>PRODUZIO.QTAUTI)) ",
                                        "AND ((PRODUZIO.QTAUTI IS NOT NULL) AND (PRODUZIO.QTA>PRODUZIO.QTAUTI)) ",
                                        "AND ((PRODUZIO.QTAUTI IS NOT NULL) AND (PRODUZIO.QTA=PRODUZIO.QTAUTI)) "};
    sql += QString::fromLatin1(stati[std::clamp(CB_SELEZIONE->currentIndex(), 0, 6)]);
    const int ordine = std::clamp(CB_ORDINE->currentIndex(), 0, 2);
    sql += ordine == 1   ? QStringLiteral("ORDER BY UPPER(PRODUZIO.PRODOTTO),PRODUZIO.NUMERO,PRODUZIO.DATA")
           : ordine == 2 ? QStringLiteral("ORDER BY UPPER(ARTICOLI.DESC),PRODUZIO.NUMERO,PRODUZIO.DATA")
                         : QStringLiteral("ORDER BY PRODUZIO.NUMERO,PRODUZIO.DATA");
    SqlRowSet righe;
    QString errore;
    {
        ui::BusyCursor clessidra;
        if (!Interroga(sql, p, righe, errore)) {
            SB_INFO->setSimpleText({});
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
            Pulizia();
            return false;
        }
    }
    SB_INFO->setSimpleText({});
    if (righe.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Schede inesistenti con le selezioni impostate."));
        Pulizia();
        return false;
    }
    std::unique_ptr<report::Pipeline> sorgente = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), righe);
    const bool ok = Stampa_righe(*sorgente, CB_ORDINE->currentIndex(), errore);
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    Pulizia();
    return ok;
}

} // namespace vorn
