#include "production/u_ssdbtmc.h"

#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "production/layout_fornitori_distinta.h"

#include <QComboBox>
#include <QFormLayout>

namespace vorn {

namespace {

Descrizione_report_distinta descrizioneTempi(const char *nome, const char *titolo, const char *modello)
{
    return {.nome_form = QString::fromLatin1(nome),
            .titolo = QString::fromUtf8(titolo),
            .modello = QString::fromLatin1(modello),
            .errore_sql =
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"),
            .vuoto = QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate.")};
}

QComboBox *ordinaPerTempi(QWidget *f, QFormLayout *pannello)
{
    auto *c = new ui::ComboBox(f, QStringLiteral("CB_TIPOLISTA"));
    c->addItems({QStringLiteral("Articolo"), QStringLiteral("Fornitore")});
    pannello->addRow(QStringLiteral("Ordina per"), c);
    return c;
}

} // namespace

TFM_SSDBTMC::TFM_SSDBTMC(QWidget *owner)
    : Report_distinta(owner, descrizioneTempi("FM_SSDBTMC", " Distinta Base - Tempi medi di consegna",
                                              "Distinta - Tempi medi di consegna.RTM"))
{
    CB_TIPOLISTA = ordinaPerTempi(this, Pannello());
    Chiudi_pannello();
    Report().loadFromXml(QByteArray(kLayout_tempi_consegna));
}

int TFM_SSDBTMC::Tag() const
{
    return CB_TIPOLISTA->currentIndex() == 1 ? 3 : Ordine();
}

bool TFM_SSDBTMC::Istruzione(QString &sql, Parametri_sql &p, QString &)
{
    sql =
        QStringLiteral("SELECT ARTDBASE.TEMPIMEDI AS TEMPIMEDI, ARTICOLI.CODICE AS CODICE, ARTICOLI.DESC AS \"DESC\", "
                       "ARTICOLI.MMCC_FORAB AS MMCC_FORAB, ARTICOLI.SSSS_FORAB AS SSSS_FORAB, ARTICOLI.COSTO_ULT AS "
                       "COSTO_ULT, ARTICOLI.DATA_U_COS AS DATA_U_COS, ARTICOLI.COSTO_ORD AS COSTO_ORD, "
                       "ARTICOLI.DATA_C_ORD AS DATA_C_ORD, ARTICOLI.COSTO_OLD AS COSTO_OLD, ARTICOLI.DATA_C_OLD AS "
                       "DATA_C_OLD, FORNITOR.RAG_SOC AS RAG_SOC FROM ARTDBASE ARTDBASE LEFT JOIN ARTICOLI ARTICOLI ON "
                       "ARTDBASE.CODICE = ARTICOLI.CODICE LEFT JOIN FORNITOR FORNITOR ON ARTICOLI.MMCC_FORAB = "
                       "FORNITOR.MMCC AND ARTICOLI.SSSS_FORAB = FORNITOR.SSSS WHERE ") +
        Condizioni(QStringLiteral("ARTICOLI"), QStringLiteral("ARTDBASE.CODICE"), p) +
        QStringLiteral(" AND ARTDBASE.TEMPIMEDI >= 1");
    const bool fornitore = CB_TIPOLISTA->currentIndex() == 1, descrizione = Ordine() == 2;
    if (fornitore)
        sql += descrizione ? QStringLiteral(" ORDER BY UPPER(RAG_SOC), MMCC_FORAB, SSSS_FORAB, UPPER(ARTICOLI.DESC)")
                           : QStringLiteral(" ORDER BY UPPER(RAG_SOC), MMCC_FORAB, SSSS_FORAB, CODICE");
    else
        sql += descrizione ? QStringLiteral(" ORDER BY UPPER(ARTICOLI.DESC)") : QStringLiteral(" ORDER BY CODICE");
    return true;
}

} // namespace vorn
