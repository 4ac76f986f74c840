#pragma once
// The inventories (articles, vehicles): the printable list on one page of
// its own, the work table made afresh in the common area at every show, the
// head of the built-in layout.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>
#include <vector>

namespace vorn {

class Selezione_articoli;
struct Nuova_tabella_lavoro;

class Lista_inventario : public Lista_stampa
{
public:
    using Lista_stampa::Lista_stampa;

    // The XML head, PP_DITTA and the member's pipelines, then the page
    // header open with the company, the title, the processing date, the
    // page, the period, the selection and the deposit; the member adds its
    // column headings, the band's end and the rest.
    static QString Testa_layout_inventario(const QString &report, const QString &pipeline, const QString &lista,
                                           double altezza = 38);

    // The valuation basis, the deposit and the period of every inventory.
    ui::ComboBox *CB_COSTO = nullptr, *CB_DEPOSITO = nullptr;
    ui::DateEdit *ME_DADATA = nullptr, *ME_ADATA = nullptr;

protected:
    // The list on the page "Lista" (dxTS_LISTA), and the form's size.
    void Pagina_inventario(const QString &griglia, std::vector<ui::GridColumn> colonne,
                           std::vector<ui::GridBand> bande);
    // The work table made in the common area on its layout, the archives
    // opened, the work table opened alone.
    using Tracciato = Nuova_tabella_lavoro (*)(const QString &cartella, const QString &file);
    bool Apri_inventario(Tabella &inventario, Tracciato tracciato, const QString &file,
                         const std::vector<Tabella *> &archivi);
    // "Deposito : name" when deposits are kept and one is chosen, else empty.
    QString Etichetta_deposito() const;

    bool m_depositi = false;
};

} // namespace vorn
