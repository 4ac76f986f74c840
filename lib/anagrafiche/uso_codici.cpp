#include "lib/anagrafiche/uso_codici.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

namespace vorn {

Esito_uso Uso_codice(const QString &tabella, const QString &campo, const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return Esito_uso::Libero;
    if (Cerca_cartella_file(tabella + QStringLiteral(".DBF")).isEmpty())
        return Esito_uso::Libero;
    Tabella t(tabella);
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&t}, {}, tabm2, false))
        return Esito_uso::Errore;
    tabm2.Close();
    Esito_uso esito = Esito_uso::Libero;
    try {
        if (t.FieldNum(campo.toStdString()) > 0) {
            t.GoTop();
            if (t.Locate(campo.toStdString(), codice.trimmed()))
                esito = Esito_uso::Usato;
        }
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        esito = Esito_uso::Errore;
    }
    t.Close();
    return esito;
}

} // namespace vorn
