/*
 * Describes the workshop sheet list to the shared document list: the constructor hands over titles
 * and the settings name, Colonne lays out the grid, and two overrides turn stored letters into
 * words. The intervention description has no stored text behind it, so its column and
 * Testo_colonna depend on the same field name. The global pointer starts null, and
 * Mostra_lista_schede_officina passes it to the common show routine.
 */
#include "lists/u_listadocoff.h"

#include "lib/archivi/archivi.h"
#include "lists/colonne_liste.h"

namespace vorn {

TFM_LISTADOCOFF *FM_LISTADOCOFF = nullptr;

TFM_LISTADOCOFF::TFM_LISTADOCOFF(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCOFF"), QStringLiteral(" Schede Officina"),
                                    QStringLiteral("_DBOFFICINA.INI"), QStringLiteral("Seleziona la scheda ed esce"),
                                    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                                   false,
                                   {}})
{
    resize(800, 600);
}

std::vector<ui::GridColumn> TFM_LISTADOCOFF::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(70), Colonna_data(9)};
    // The account helper returns several columns, so they are appended one by one and stay between
    // the date and the state.
    for (ui::GridColumn &x : Colonne_conto(3, "CLIENTI", "cliente", 300))
        c.push_back(x);
    c.push_back(Colonna_maiuscola("STATO", "stato", 40, 1, "05+UPPER(\"\u00B0\")", true));
    c.push_back(Colonna_lista("DESCSTATO", "descrizione stato", 150, 3));
    c.push_back(Colonna_lista("MODELLO", "modello", 150));
    c.push_back(Colonna_lista("TELAIO", "telaio", 200, 1, "07+UPPER(\"\u00B0\")"));
    c.push_back(Colonna_lista("TARGA", "targa", 90, 1, "08+UPPER(\"\u00B0\")"));
    c.push_back(Colonna_picture_lista("MECCANICO", "meccanico", 70, "@ZE 9999"));
    c.back().tag = 1;
    // This key formats a number with STR to width 4, where the text columns use UPPER. c.back()
    // means the column just added, so these settings must directly follow their push_back.
    c.back().seekKey = QStringLiteral("02+STR(\u00B0,4)");
    c.push_back(Colonna_lista("NOMINATIVO", "nome meccanico", 200, 2, "02+UPPER(\"\u00B0\")"));
    c.back().sourceTable = QStringLiteral("MECCANI");
    c.push_back(Colonna_totale("TIMP", "totale imponibile", 110));
    c.push_back(Colonna_picture_lista("NUMDOC", "n\u00B0 documento", 90, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATADOC", "data documento", 100));
    c.push_back(Colonna_lista("T_LAV", "int.", 40));
    // DESCLAV is worked out from T_LAV in Testo_colonna; renaming it here means renaming it there
    // too.
    c.push_back(Colonna_lista("DESCLAV", "descrizione intervento", 300, 3));
    return c;
}

QVariant TFM_LISTADOCOFF::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    if (campo != QLatin1String("DESCLAV"))
        return Lista_documenti_base::Testo_colonna(campo, riga);
    // Trimming and upper-casing let a stored "t " match "T" and show "Tagliando".
    const QString t = riga(QStringLiteral("T_LAV")).toString().trimmed().toUpper();
    static const std::pair<const char *, const char *> kLavori[] = {
        {"G", "Garanzia"},       {"T", "Tagliando"},  {"R", "Riparazione"}, {"M", "Messa su strada"},
        {"U", "Gestione usato"}, {"P", "Preventivo"}, {"A", "Altro"}};
    for (const auto &[lettera, testo] : kLavori)
        if (t == QLatin1String(lettera))
            return QString::fromLatin1(testo);
    // A blank or unlisted letter ends the scan without a match and leaves the cell empty.
    return QString();
}

QString TFM_LISTADOCOFF::Descrizione_stato(const QString &stato) const
{
    if (stato == QLatin1String("F"))
        return QStringLiteral("Fatturata");
    if (stato == QLatin1String("S"))
        return QStringLiteral("Chiusa/Annullata");
    // Every value other than "F" and "S", a blank one included, is described as open.
    return QStringLiteral("Aperta");
}

int Mostra_lista_schede_officina(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCOFF, p);
}

} // namespace vorn
