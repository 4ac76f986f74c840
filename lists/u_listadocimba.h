#pragma once
// TFM_LISTADOCIMBA: lookup list of the returnable-packaging movements over
// the caller's movements table, with the customer of each movement.

#include <QDialog>

#include <memory>

namespace vorn {

class Tabella;

namespace ui {
class DataGrid;
class BrowseModel;
} // namespace ui

class TFM_LISTADOCIMBA : public QDialog
{
public:
    explicit TFM_LISTADOCIMBA(QWidget *parent = nullptr);
    ~TFM_LISTADOCIMBA() override;

    // Set before the list is shown.
    Tabella *Movimenti = nullptr;
    Tabella *Clienti = nullptr; // null: the list opens its own
    unsigned Record_iniziale = 0;
    QString Filtro_aggiunto;
    bool Filtri = false;
    // Read back: the chosen record (the movements table is on it), 0 none.
    unsigned Record_scelto = 0;

    // Builds the grid over the table (called by the opener before showing).
    void Prepara();
    ui::DataGrid *DBG_LISTA = nullptr;

    void Scegli(); // Enter, double click
    void Esci();   // Esc

protected:
    void done(int r) override;

private:
    struct Stato;
    std::unique_ptr<Stato> m;
};

extern TFM_LISTADOCIMBA *FM_LISTADOCIMBA;

// Installs the list behind Apri_lista_movimenti_imballi.
void Registra_lista_movimenti_imballi();

} // namespace vorn
