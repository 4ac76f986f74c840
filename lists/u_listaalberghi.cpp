/*
 * Supplies the texts, window size and columns of the hotel list, and leaves the running of it to
 * Lista_base and Mostra_lista, which get the global form pointer and the caller's table.
 */
#include "lists/u_listaalberghi.h"

#include "lib/anagrafiche/alberghi.h"
#include "lists/colonne_liste.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_LISTAALBERGHI *FM_LISTAALBERGHI = nullptr;

const QString TFM_LISTAALBERGHI::Testo_stato_alberghi = QStringLiteral(" [Invio] Conferma - [Esc] Abbandona");

TFM_LISTAALBERGHI::TFM_LISTAALBERGHI(QWidget *owner)
    : Lista_base(owner, {QStringLiteral("TFM_LISTAALBERGHI"), QStringLiteral(" Alberghi"), QStringLiteral("_DBALB.INI"),
                         QString(), Testo_stato_alberghi})
{
    TB_BARRE->hide();
    resize(732, 505);
    Comandi_con_scelta_colonne = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

std::vector<ui::GridColumn> TFM_LISTAALBERGHI::Colonne() const
{
    std::vector<ui::GridColumn> c;
    // Only CODICE, NOME and LOCALITA pass a key text, numbered 01, 02 and 03; the other columns
    // take the defaults of Colonna_lista.
    c.push_back(Colonna_lista("CODICE", "Codice", 60, 1, "01+UPPER(\"°\")"));
    c.push_back(Colonna_lista("NOME", "Albergo", 280, 1, "02+UPPER(\"°\")"));
    // Positions 0 and 1 are the code and the name just pushed; a column inserted before them would
    // move the protection against hiding to the wrong one.
    c[0].canHide = c[1].canHide = false;
    c.push_back(Colonna_picture(Colonna_lista("COSTO", "Costo", 80), QStringLiteral("@ZE 999.999.999,99"), 2, false));
    c.push_back(Colonna_lista("CATEGORIA", "Categoria", 80));
    c.push_back(Colonna_lista("LOCALITA", "Località", 200, 1, "03+UPPER(\"°\")"));
    c.push_back(Colonna_lista("PROV", "Prov.", 35));
    c.push_back(Colonna_lista("INDIRIZZO", "Indirizzo", 200));
    c.push_back(Colonna_lista("CAP", "Cap", 50));
    c.push_back(Colonna_lista("CONTATTO1", "Contatto n° 1", 150));
    c.push_back(Colonna_lista("TELEFONO1", "Telefono n° 1", 120));
    c.push_back(Colonna_lista("CONTATTO2", "Contatto n° 2", 150));
    c.push_back(Colonna_lista("TELEFONO2", "Telefono n° 2", 120));
    return c;
}

// The parameters are neither read nor written here; the returned number is the only answer.
int Mostra_lista_alberghi(Tabella &alberghi, Parametri_lista_alberghi &)
{
    return Mostra_lista(FM_LISTAALBERGHI, alberghi);
}

} // namespace vorn
