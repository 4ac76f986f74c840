#pragma once
// Selection kit of the list and batch forms over articles or vehicle
// models: "Tipo ordinamento" (CB_TIPOORD), the range of keys in that order
// (ED_CODICEINI, ED_CODICEFIN with BTR_CODICEINI, BTR_CODICEFIN), the code
// filters with their lookups and description labels (ED_CATEGORIA,
// ED_TIPO_PROD, ED_STATUS, ED_STATUSA .. ED_STATUSD, ED_GRUPPO and, where
// asked, ED_CLASSE; buttons BTR_ and labels LB_D_ + the name without its
// prefix) and the usual supplier (AE_MMCC_ART, AE_SSSS_ART, BTR_FORNITART,
// LB_D_FORNITART, or the _FORAB set: AE_MMCC_FORAB, AE_SSSS_FORAB,
// BTR_MCSSFORAB, LB_D_MCSS_FORAB). The kit builds the controls on the
// form's page, row by row through the form's own row maker; the form hands
// it its field exits and takes the values (lib/liste/selezione_articoli.h).
//
// A code, supplier or range value that does not exist is never refused with
// a message: its lookup opens, and leaving the list without a choice
// empties the field.

#include "lib/liste/selezione_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace vorn {

class Selezione_articoli
{
public:
    struct Impostazioni
    {
        bool mezzi = false;           // MEZZI (no category); else ARTICOLI
        int ordini = 5;               // items of CB_TIPOORD
        bool fornitore_forab = false; // the _FORAB supplier set, else _ART
        // The range kept by the kit (a start code found narrows the range
        // to it); else the edit texts are the bounds.
        bool intervallo_memorizzato = true;
        // With the edit texts as bounds: a start code found or chosen is also
        // written into the end edit.
        bool copia_iniziale = false;
        // The first and last key of the order shown in capitals (else as
        // stored).
        bool chiavi_maiuscole = true;
        // The caption of the supplier's row.
        QString didascalia_fornitore = QStringLiteral("Fornitore");
        bool classe = false; // the class filter
        // The supplier's list: the suppliers list; the accounts list of kind
        // "F" (price-list forms: two zeros clear the supplier); the generic
        // list "Fornitori", with only the sub-account edit examined and the
        // pair sought directly, and the status lists titled "Status" and
        // "Categoria" (progressive reset and rebuild of vehicles, packages).
        enum class Lista_fornitori { Fornitori, Codici_contabili, Generica };
        Lista_fornitori lista_fornitori = Lista_fornitori::Fornitori;
        // The suppliers list in name order (else by code).
        bool fornitori_per_nome = false;
        // Vehicles walked record by record: a range value not found opens
        // the generic list "Mezzi" (else the vehicles list).
        bool lista_mezzi_generica = false;
        // The generic list "Mezzi" searched on each column's index in
        // capitals; by description it is titled "MEZZI".
        bool lista_mezzi_indici = false;
        // Articles: a range value sought as it stands in the order's index,
        // else the generic list "Articoli" (else Trova_articolo and the
        // articles list).
        bool lista_articoli_generica = false;
        // A range value not found as the order's key is sought as a
        // barcode, substitute or supplier's code too (Trova_articolo).
        bool altre_chiavi = false;
        // The status filters' list captioned "Status"; the sub-account
        // counts as changed only when left empty with a master code typed
        // (progressive reset and rebuild of vehicles).
        bool codici_generici = false;
        // The code filters' lists with two columns: "Codice" (80, groups
        // 150) and "Descrizione" 230 (groups in their second order too).
        bool liste_codice_descrizione = false;
        // The supplier last accepted survives Azzera, and the supplier edits
        // are examined only when changed (typing that supplier again after
        // a reset is no change).
        bool fornitore_conservato = false;
        // The items of CB_TIPOORD when the form has its own (else the first
        // `ordini` of the usual ones).
        std::vector<Ordine_selezione> ordini_propri{};
        // The caption of CB_TIPOORD.
        QString titolo_ordine = QStringLiteral("Tipo ordinamento");
    };
    using Riga = std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)>;

    // tabella: the form's ARTICOLI or MEZZI; fornitori: its FORNITOR.
    Selezione_articoli(QWidget *pagina, Tabella &tabella, Tabella &fornitori, Impostazioni impostazioni,
                       const Riga &riga);
    ~Selezione_articoli();

    QComboBox *CB_TIPOORD = nullptr;
    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICEFIN = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr; // AE_MMCC_ART / AE_MMCC_FORAB ...
    ui::LookupButton *BTR_FORNITORE = nullptr;            // BTR_FORNITART / BTR_MCSSFORAB
    ui::DescLabel *LB_D_FORNITORE = nullptr;              // LB_D_FORNITART / LB_D_MCSS_FORAB
    // A filter edit by its name ("ED_GRUPPO"), null when the panel has none.
    QLineEdit *Filtro(const QString &nome) const;

    // The controls empty, the supplier 0 (unless kept), the first order
    // with the whole table as range.
    void Azzera();
    // The order of the combo: key field, edit lengths, range from the first
    // to the last key.
    void CB_TIPOORDChange();
    // A field left; false when it is not a field of the panel. The supplier
    // edits are checked whether changed or not (unless the supplier is kept).
    bool Uscita(QWidget *w, bool cambiato);
    // The lookups: an end of the range (true: the end), a filter (by its
    // edit's name), the supplier.
    void BTR_CODICEClick(bool fine);
    void BTR_FILTROClick(const QString &nome);
    void BTR_FORNITOREClick();

    Valori_selezione_articoli Valori() const;
    // The filters given among nomi (edit names, in that order), each as
    // "Categoria : ", "Tipo Prodotto : ", "St. : ", "St. A : " .. "St. D : ",
    // "Gruppo : " + code + "/" + description + two blanks, as the analyses
    // print their selection.
    QString Testo_filtri(const QStringList &nomi) const;
    const Ordine_selezione &Ordine() const;

private:
    struct Filtro_panel;
    bool Cerca_filtro(const Filtro_panel &f, bool lista);
    bool Trova_chiave(const QString &testo, QString &chiave);
    bool Lista_chiave(const QString &testo, QString &chiave);
    void Uscita_intervallo(bool fine);
    void Uscita_fornitore(bool sottoconto);

    Tabella &m_tabella;
    Tabella &m_fornitori;
    Impostazioni m_imp;
    std::vector<Ordine_selezione> m_ordini;
    std::vector<Filtro_panel> m_filtri;
    QString m_da, m_a; // the kept range
    int m_mmcc = 0, m_ssss = 0;
};

} // namespace vorn
