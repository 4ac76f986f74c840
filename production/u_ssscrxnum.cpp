#include "production/u_ssscrxnum.h"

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

QByteArray layoutListaRiempimento()
{
    const QString kg = QStringLiteral("#0.000");
    return Layout_stampa_xml(
        {.titolo = QStringLiteral("SCHEDE RIEMPIMENTO - Lista per Numero"),
         .colonne = {{QStringLiteral("Numero"), QStringLiteral("NUMERO"), 15, QStringLiteral("#0"), true},
                     {QStringLiteral("Sigla"), QStringLiteral("SIGLA"), 10},
                     {QStringLiteral("Data"), QStringLiteral("DATA"), 22},
                     {QStringLiteral("N° Partita"), QStringLiteral("NUMPAR"), 18, QStringLiteral("#0"), true, true},
                     {QStringLiteral("Prodotto"), QStringLiteral("PRODOTTO"), 30},
                     {QStringLiteral("Descrizione"), QStringLiteral("DESCART"), 60},
                     {QStringLiteral("Tot. Confezioni"), QStringLiteral("TOTALECONF"), 25, QStringLiteral("#0"), true,
                      true},
                     {QStringLiteral("Totale Kg."), QStringLiteral("TOTALEKG"), 25, kg, true, true}},
         .orizzontale = true,
         .totale = QStringLiteral("TOTALEKG")});
}

// Dates and numbers go into the statement as literals; the one typed
// text, the sigla, quoted with its apostrophes doubled.
QString isoRiempimento(const QDate &d)
{
    return QStringLiteral("'") + d.toString(Qt::ISODate) + QStringLiteral("'");
}

} // namespace

TFM_SSSCRXNUM::TFM_SSSCRXNUM(QWidget *owner)
    : Stampa_selezione(owner, QStringLiteral("FM_SSSCRXNUM"), QStringLiteral(" Schede Riempimento - Lista per Numero"))
{
    TB_PULIZIA->setText(QStringLiteral(" F4 Pulizia"));
    TB_CONF->setText(QStringLiteral(" F10 Stampa"));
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
    AE_NUMPAR = numero("AE_NUMPAR", "Numero partita");
    CB_TIPOLISTA = new ui::ComboBox(this, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    f->addRow(QStringLiteral("Tipo lista"), CB_TIPOLISTA);
    Chiudi_corpo();
}

TFM_SSSCRXNUM::~TFM_SSSCRXNUM()
{
    if (FM_SSSCRXNUM == this)
        FM_SSSCRXNUM = nullptr;
}

bool TFM_SSSCRXNUM::formShow()
{
    QString errore;
    bool manca = false;
    if (!Carica_modello(QStringLiteral("Schede riempimento - Lista per numero.RTM"), false, errore, manca))
        Report().loadFromXml(layoutListaRiempimento());
    Pulizia();
    return true;
}

void TFM_SSSCRXNUM::Pulizia()
{
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_NUMEROINI), static_cast<QLineEdit *>(AE_NUMEROFIN),
                         static_cast<QLineEdit *>(AE_NUMPAR), ED_SIGLA})
        e->clear();
    CB_TIPOLISTA->setCurrentIndex(0);
    ME_DATAELAB->setDate(QDate::currentDate());
    Tabella riempime(QStringLiteral("RIEMPIME")), ditta(QStringLiteral("DITTA")), catalogo(QStringLiteral("TABM2"));
    if (Apri_archivi(false, {&riempime, &ditta}, {}, catalogo, true)) {
        riempime.SetOrder(1);
        riempime.GoTop();
        if (!riempime.Eof() && riempime.GetInteger("NUMERO") > 0)
            AE_NUMEROINI->setValue(riempime.GetInteger("NUMERO"));
        riempime.GoBottom();
        if (!riempime.Eof() && riempime.GetInteger("NUMERO") > 0)
            AE_NUMEROFIN->setValue(riempime.GetInteger("NUMERO"));
        ditta.GoTop();
        ME_DATAINI->setDate(ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAILA"));
        ME_DATAFIN->setDate(ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAFLA"));
    }
    if (SB_INFO)
        SB_INFO->setSimpleText({});
    ME_DATAELAB->setFocus();
}

bool TFM_SSSCRXNUM::Conferma()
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
    const int partita = int(AE_NUMPAR->value());
    SB_INFO->setSimpleText(QStringLiteral(" Selezione Schede Riempimento in corso ..."));
    Metti_etichetta("LBS_INTE1", QStringLiteral("Da Data : ") + ME_DATAINI->dateText() + QStringLiteral(" a Data : ") +
                                     ME_DATAFIN->dateText() + QStringLiteral("      Da Numero : ") +
                                     AE_NUMEROINI->text() + QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text());
    Metti_etichetta("LBS_INTE2",
                    (sigla.isEmpty() ? QString() : QStringLiteral("Sigla : ") + sigla + QStringLiteral("    ")) +
                        (partita > 0 ? QStringLiteral("Partita n. : ") + AE_NUMPAR->text() : QString()));
    Metti_etichetta("LBS_DATAELAB", ME_DATAELAB->dateText());
    Parametri_sql p;
    QString sql = QStringLiteral("SELECT RIEMPIME.*, ARTICOLI.DESC AS DESCART FROM RIEMPIME RIEMPIME LEFT OUTER JOIN "
                                 "ARTICOLI ARTICOLI ON (RIEMPIME.PRODOTTO=ARTICOLI.CODICE) WHERE (RIEMPIME.NUMERO>=") +
                  QString::number(n1) + QStringLiteral(") AND (RIEMPIME.NUMERO<=") + QString::number(n2) +
                  QStringLiteral(") ");
    if (da.isValid())
        sql += QStringLiteral("AND (RIEMPIME.DATA BETWEEN ") + isoRiempimento(da) + QStringLiteral(" AND ") +
               isoRiempimento(fine) + QStringLiteral(") ");
    else
        sql += QStringLiteral("AND ((RIEMPIME.DATA<=") + isoRiempimento(fine) +
               QStringLiteral(") OR (RIEMPIME.DATA IS NULL)) ");
    if (!sigla.isEmpty())
        sql += QStringLiteral("AND (UPPER(RIEMPIME.SIGLA)=") + p.Testo(sigla) + QStringLiteral(") ");
    if (partita > 0)
        sql += QStringLiteral("AND (RIEMPIME.NUMPAR=") + QString::number(partita) + QStringLiteral(") ");
    sql += QStringLiteral("ORDER BY RIEMPIME.NUMERO,RIEMPIME.DATA");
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
    const bool ok = Stampa_righe(*sorgente, CB_TIPOLISTA->currentIndex(), errore);
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    Pulizia();
    return ok;
}

} // namespace vorn
