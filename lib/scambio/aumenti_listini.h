#pragma once
// The workbook of the VAT-inclusive price differences a price-list update
// found (_ARTMOD records with PREZZO_D not 0), written from the
// installation's template (SEARTAGLI.INI [DATI] in the program's CONTROLLI
// folder): sheet "DIFFERENZE", A1 the title with the day, E2 and H2 the
// watched list, one inserted row per difference from RIGA INIZIALE on
// (A code, B description, C 0, D stock, E old and F new price of the list,
// G VAT code, H old and I new VAT-inclusive price, J difference, K = J*C).
//
// The template is a bare file name of the CONTROLLI folder; the workbook
// goes only into an existing AREA GENERAZIONE folder, under a name built
// from SEDE and the day through Nome_file_sicuro. It is saved aside and
// then in place: a failed save is reported and leaves no half file.

#include <QDate>
#include <QString>

#include <functional>

namespace vorn {

class Tabella;

struct Impostazioni_aumenti
{
    QString file_aumenti{}, area_generazione{}, sede{};
    int riga_iniziale = 0;
};
Impostazioni_aumenti Leggi_impostazioni_aumenti();
// The CONTROLLI folder of the program.
QString Cartella_controlli();
// The workbook's full name for the day.
QString File_aumenti(const Impostazioni_aumenti &imp, const QDate &oggi);
// The message of the first setting that fails, in the order of the
// checks; empty when all pass.
QString Controlla_impostazioni_aumenti(const Impostazioni_aumenti &imp);

enum class Esito_aumenti { Completato, Abbandonato, Errore };
// Copies the template to File_aumenti and fills it. passo sees each record
// (position, count); false from it abandons (the copy stays as copied).
// messaggio: the message to show (empty when abandoned).
Esito_aumenti Scrivi_file_aumenti(Tabella &artmod, const Impostazioni_aumenti &imp, int listino, const QDate &oggi,
                                  QString &messaggio, const std::function<bool(int, int)> &passo = {});

} // namespace vorn
