object Form1: TForm
  object ListBox1: TListBox
    Height = 60
    Style = lbOwnerDrawVariable
    ItemHeight = 20
    TabWidth = 8
    Items.Strings = (
      'een'#9'1'
      'twee'#9#9'2')
    ItemIndex = 1
  end
  object ListBox2: TListBox
    Style = lbOwnerDrawFixed
    ItemHeight = 0
    Columns = 2
  end
  object ComboBox1: TComboBox
    Height = 90
    Style = csSimple
    Text = 'tw'
    Items.Strings = (
      'een'
      'twee')
  end
  object ComboBox2: TComboBox
    Style = csOwnerDrawVariable
    ItemHeight = -3
    ItemIndex = 0
    Items.Strings = (
      'x')
  end
end
