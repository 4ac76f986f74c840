#pragma once
// The article selection panel of the turnover statistics ("selezione
// articoli"): the code ED_ARTICOLO with the articles' list, and the code
// filters ED_ACATEGORIA (status table, kind "T"), ED_TIPO_PROD, ED_AGRUPPO,
// ED_CLASSE, ED_ARTSTATUS (kind "S"), ED_ARTSTATUSA .. ED_ARTSTATUSD (kinds
// "A" .. "D"), each with its button BTR_ and label LB_D_ + the name without
// "ED_". A code left changed is looked up silently; one not found opens its
// list; a list left without a choice empties the field and its label.

#include "lib/statistiche/fatturati/fatturati_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

class QLineEdit;
class QWidget;

namespace vorn {

class Tabella;

// The form's tables the lookups read.
struct Tabelle_filtri_articoli
{
    Tabella *articoli = nullptr, *tipostma = nullptr, *tipoprod = nullptr, *gruppi = nullptr, *classi = nullptr;
};

class Filtri_articoli_statistica
{
public:
    using Riga = std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)>;
    using Etichetta = std::function<ui::DescLabel *(const char *nome)>;
    Filtri_articoli_statistica(QWidget *pagina, Tabelle_filtri_articoli tabelle, const Riga &riga,
                               const Etichetta &etichetta);

    ui::CodeEdit *ED_ARTICOLO = nullptr, *ED_ACATEGORIA = nullptr, *ED_TIPO_PROD = nullptr, *ED_AGRUPPO = nullptr,
                 *ED_CLASSE = nullptr;
    std::array<ui::CodeEdit *, 5> ED_ARTSTATUS{}; // ED_ARTSTATUS, ED_ARTSTATUSA .. D
    ui::LookupButton *BTR_ARTICOLO = nullptr;

    // The inputs in entry order.
    std::vector<QWidget *> Campi() const;
    void Azzera();
    // A field left; false when it is none of the panel's.
    bool Uscita(QWidget *w, bool cambiato);
    // The button of a code field by its edit's name ("ED_ARTSTATUSC").
    void BTR_CODICEClick(const QString &edit);
    void BTR_ARTICOLOClick();
    // The articles' list for an article code field (ED_ARTICOLO,
    // ED_ARTMOV): the chosen code into it, emptied without a choice.
    void Lista_articolo(QLineEdit *e);
    // An article code field left changed: a code not found opens the list.
    void Uscita_articolo(QLineEdit *e, bool cambiato);
    // A code typed (found by any of the article's codes, as always) is
    // replaced by the article's code, and a code emptied opens the list.
    void Ricerca_estesa() { m_estesa = true; }
    // The status and category codes looked up whatever their kind.
    void Stati_senza_tipo();
    ui::DescLabel *Etichetta_campo(const QString &edit) const;
    ui::LookupButton *Pulsante_campo(const QString &edit) const;

    Filtri_articoli_fatturati Valori() const;
    // The print's line of the filters set: "St.Art. : code/description  "
    // ..., the statuses first, then the other codes.
    QString Intestazione(bool stati = true, bool codici = true) const;

private:
    enum class Codici { Status, Tipo_prodotto, Gruppo, Classe };
    struct Voce
    {
        QString nome; // of the edit
        Codici tabella;
        QString tipo; // kind of the status code
        QString prefisso;
        ui::CodeEdit *edit;
        ui::DescLabel *etichetta;
        ui::LookupButton *pulsante;
    };
    const Voce *Voce_di(const QString &edit) const;
    bool Cerca(const Voce &v, bool lista);

    Tabelle_filtri_articoli m_tabelle;
    std::vector<Voce> m_voci;
    bool m_estesa = false;
};

} // namespace vorn
