#include "reports/per_numero/ordini_numero.h"

#include "reports/comune/lista_selezione.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QLabel>

#include <optional>

namespace vorn {

QString Ordini_numero::Chiave_ordine(int numero, const QDate &data)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data);
}

QString Ordini_numero::Chiave_ordine(const SqlRowSet &r)
{
    return Chiave_ordine(int(r.getInteger("NUMERO")), r.getDate("DATA"));
}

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
    da = Data(nome_da);
    a = Data(nome_a);
    Riga(titolo_da, {da, new QLabel(titolo_a, dxTS_DATI), a});
}

void Ordini_numero::Intervallo_data(Condizioni_sql &c, const QString &campo, const ui::DateEdit *da,
                                    const ui::DateEdit *a)
{
    c.Intervallo_date(campo, da->date(), a->date(), Date_vuote::Prime);
}

void Ordini_numero::Condizioni_ordini(Condizioni_sql &c, const QString &o, const QString &aperti) const
{
    if (Intervalli()) {
        const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
        c.Intervallo_interi(o + QStringLiteral(".NUMERO"), ni > 0 ? std::optional<int64_t>(ni) : std::nullopt,
                            nf > 0 ? std::optional<int64_t>(nf) : std::nullopt);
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
        c.Fissa(aperti.arg(stato));
        break;
    case 4:
        c.Fissa(stato + QStringLiteral("='E'"));
        break;
    default:
        break;
    }
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(o + QStringLiteral(".MMCC"), Mmcc());
        c.Uguale_intero(o + QStringLiteral(".SSSS"), Ssss());
    }
    if (const int j = Stringa_in_intero(AE_COMMESSA->text()); j > 0)
        c.Uguale_intero(o + QStringLiteral(".COMMESSA"), j);
}

bool Ordini_numero::Date_in_ordine(ui::DateEdit *da, ui::DateEdit *a, const QString &messaggio)
{
    const QDate d = da->date(), f = a->date();
    if (d.isValid() && f.isValid() && d > f) {
        Mostra_messaggio(messaggio);
        da->setFocus();
        return false;
    }
    return true;
}

bool Ordini_numero::Controlli_selezione()
{
    if (!Date_in_ordine(ME_DATAINI, ME_DATAFIN, QStringLiteral("ATTENZIONE ! Selezione date errata.")) ||
        !Date_in_ordine(ME_DATACONINI, ME_DATACONFIN, testo_consegna))
        return false;
    const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
    if (ni > 0 && nf > 0 && nf < ni) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
        AE_NUMEROINI->setFocus();
        return false;
    }
    return Controlli_ulteriori();
}

int Ordini_numero::Numero_riga(const ui::RowsetModel::Row &riga) const
{
    return riga.values[size_t(Lista()->Colonna(QStringLiteral("NUMERO")))].toInt();
}

QDate Ordini_numero::Data_riga(const ui::RowsetModel::Row &riga) const
{
    return riga.values[size_t(Lista()->Colonna(QStringLiteral("DATA")))].toDate();
}

std::vector<ui::RowsetModel::Row> Ordini_numero::Righe_ordine(Tabella &righe, const ui::RowsetModel::Row &riga)
{
    return Righe_per_chiave(righe, Chiave_ordine(Numero_riga(riga), Data_riga(riga)));
}

} // namespace vorn
