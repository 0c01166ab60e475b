<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>查找范围：</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>文件名(&amp;N)：</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>文件类型：</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>上级目录</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>列表视图</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>详细视图</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
是否要替换它？</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>TEditorDialogs</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>TFrameDesignerEditor</name>
    <message>
        <source>Designer</source>
        <translation>设计器</translation>
    </message>
</context>
<context>
    <name>TMaintenance</name>
    <message>
        <source>Pavex design draft</source>
        <translation>Pavex 设计草稿</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>The file association could not be changed: %1</source>
        <translation>无法更改文件关联：%1</translation>
    </message>
    <message>
        <source>Design files (*.pvd) now open with this program.</source>
        <translation>设计文件 (*.pvd) 现在由本程序打开。</translation>
    </message>
    <message>
        <source>They opened with &quot;%1&quot; before; running the command again gives them back to it.</source>
        <translation>此前由“%1”打开；再次运行此命令即可交还给它。</translation>
    </message>
    <message>
        <source>Design files (*.pvd) no longer open with this program.</source>
        <translation>设计文件 (*.pvd) 不再由本程序打开。</translation>
    </message>
    <message>
        <source>They open with &quot;%1&quot; again, as before.</source>
        <translation>它们恢复为由“%1”打开，与之前相同。</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>注意：%1</translation>
    </message>
    <message>
        <source>Fix Old pvd</source>
        <translation>修复旧版 pvd</translation>
    </message>
    <message>
        <source>Form File (*.pvd)</source>
        <translation>窗体文件 (*.pvd)</translation>
    </message>
    <message>
        <source>Lazarus Form File (*.lfm)</source>
        <translation>Lazarus 窗体文件 (*.lfm)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not repaired and is left unchanged.
%2</source>
        <translation>“%1”未修复，文件保持原样。
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already a plain binary design stream; it needs no repair and is left as it is.</source>
        <translation>“%1”已是普通二进制设计流，无需修复，保持原样。</translation>
    </message>
    <message>
        <source>It held an old design container (%1 bytes).</source>
        <translation>原文件为旧版设计容器（%1 字节）。</translation>
    </message>
    <message>
        <source>It held the text form of a design (%1 bytes).</source>
        <translation>原文件为设计的文本形式（%1 字节）。</translation>
    </message>
    <message>
        <source>Pvd file repair is complete, please reopen.</source>
        <translation>Pvd 文件修复完成，请重新打开。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was rewritten as a plain binary design stream.</source>
        <translation>“%1”已重写为普通二进制设计流。</translation>
    </message>
    <message>
        <source>It now holds the design of class %1 as read, %2 bytes; nothing in the design was changed.</source>
        <translation>现在保存的是读取到的 %1 类设计，%2 字节；设计内容未做任何改动。</translation>
    </message>
</context>
<context>
    <name>TToolForm</name>
    <message>
        <source>Quick Edit</source>
        <translation>快速编辑</translation>
    </message>
    <message>
        <source>Menu Editor</source>
        <translation>菜单编辑器</translation>
    </message>
    <message>
        <source>Tab Order</source>
        <translation>Tab 顺序</translation>
    </message>
    <message>
        <source>Action List Editor</source>
        <translation>动作列表编辑器</translation>
    </message>
    <message>
        <source>Windows Resource Editor</source>
        <translation>Windows 资源编辑器</translation>
    </message>
</context>
<context>
    <name>TUserDialogs</name>
    <message>
        <source>&quot;%1&quot; has unsaved changes.</source>
        <translation>“%1”有未保存的更改。</translation>
    </message>
    <message>
        <source>Do you want to save them before closing?</source>
        <translation>关闭前是否保存这些更改？</translation>
    </message>
    <message>
        <source>Restore them into a new tab, discard them, or keep them for the next start?</source>
        <translation>要将其恢复到新标签页、丢弃，还是留到下次启动时再处理？</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>恢复(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>丢弃(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Keep for Later</source>
        <translation>以后再说(&amp;K)</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Simple Pavex UI Designer</source>
        <translation>Simple Pavex UI 设计器</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>Official: </source>
        <translation>官方网站：</translation>
    </message>
    <message>
        <source>Pavex : </source>
        <translation>Pavex：</translation>
    </message>
    <message>
        <source>Built on the LCL component platform, version %1</source>
        <translation>基于 LCL 组件平台构建，版本 %1</translation>
    </message>
    <message>
        <source>Copyright (C) %1 the Simple Pavex UI Designer authors</source>
        <translation>版权所有 (C) %1 Simple Pavex UI 设计器作者</translation>
    </message>
</context>
<context>
    <name>TfrmCollectionEditor</name>
    <message>
        <source>Editing %1</source>
        <translation>编辑 %1</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Add to %1</source>
        <translation>添加到 %1</translation>
    </message>
    <message>
        <source>Delete item</source>
        <translation>删除项</translation>
    </message>
    <message>
        <source>Delete items</source>
        <translation>删除多项</translation>
    </message>
    <message>
        <source>Move item up</source>
        <translation>上移项</translation>
    </message>
    <message>
        <source>Move item down</source>
        <translation>下移项</translation>
    </message>
</context>
<context>
    <name>TfrmDateTimeEditor</name>
    <message>
        <source>Date and Time</source>
        <translation>日期和时间</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>时间(&amp;T)：</translation>
    </message>
    <message>
        <source>T&amp;oday</source>
        <translation>今天(&amp;O)</translation>
    </message>
    <message>
        <source>N&amp;ow</source>
        <translation>现在(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TfrmFontEditor</name>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>颜色(&amp;C)：</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>默认(&amp;D)</translation>
    </message>
    <message>
        <source>The colour the control&apos;s parent or theme gives (clDefault)</source>
        <translation>由控件的父控件或主题决定的颜色（clDefault）</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>字体颜色</translation>
    </message>
</context>
<context>
    <name>TfrmHelp</name>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Multi-select operation: </source>
        <translation>多选操作：</translation>
    </message>
    <message>
        <source>   1, Shift + left mouse button</source>
        <translation>   1、Shift + 鼠标左键</translation>
    </message>
    <message>
        <source>   2, Ctrl + left mouse button to select area </source>
        <translation>   2、Ctrl + 鼠标左键框选区域</translation>
    </message>
    <message>
        <source>Adjust the size and position of the control:</source>
        <translation>调整控件的大小和位置：</translation>
    </message>
    <message>
        <source>   1, Shift + arrow keys to adjust the selected control size.</source>
        <translation>   1、Shift + 方向键调整所选控件的大小。</translation>
    </message>
    <message>
        <source>   2, Ctrl + arrow keys to adjust the selected control position.</source>
        <translation>   2、Ctrl + 方向键调整所选控件的位置。</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Simple Pavex UI Designer</source>
        <translation>Simple Pavex UI 设计器</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Additional</source>
        <translation>附加</translation>
    </message>
    <message>
        <source>Common Controls</source>
        <translation>通用控件</translation>
    </message>
    <message>
        <source>Dialogs</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Misc</source>
        <translation>杂项</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>无法打开文件“%1”：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>无法打开“%1”：%2</translation>
    </message>
    <message>
        <source>a new design (&quot;%1&quot;)</source>
        <translation>新设计（“%1”）</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 were kept from a session that did not end normally (%2).</source>
        <translation>上次未正常结束的会话保留了 %1 的未保存更改（%2）。</translation>
    </message>
    <message>
        <source>The backup of %1 cannot be restored: %2</source>
        <translation>无法恢复 %1 的备份：%2</translation>
    </message>
    <message>
        <source>Only design files (.pvd, .lfm) can be opened; these arguments were left out:
%1</source>
        <translation>只能打开设计文件（.pvd、.lfm），以下参数已略过：
%1</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>……另有 %n 条。</numerusform>
        </translation>
    </message>
    <message>
        <source>Parts of &quot;%1&quot; could not be read and were left out:

%2</source>
        <translation>“%1”中有部分内容无法读取，已被略过：

%2</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Form File (*.pvd)</source>
        <translation>窗体文件 (*.pvd)</translation>
    </message>
    <message>
        <source>Lazarus Form File (*.lfm)</source>
        <translation>Lazarus 窗体文件 (*.lfm)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program since it was opened here.
Replace it with this design?</source>
        <translation>“%1”在此打开后已被其他程序修改。
是否用当前设计替换它？</translation>
    </message>
    <message>
        <source>The design could not be saved: %1</source>
        <translation>无法保存设计：%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program.
Reload it?</source>
        <translation>“%1”已被其他程序修改。
是否重新加载？</translation>
    </message>
    <message>
        <source>Your unsaved changes in this tab would be lost.</source>
        <translation>此标签页中未保存的更改将会丢失。</translation>
    </message>
    <message>
        <source>New Form</source>
        <translation>新建窗体</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>Open a design file</source>
        <translation>打开设计文件</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save the current design to a file.</source>
        <translation>将当前设计保存到文件。</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>exit the program</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>Copy the currently selected component</source>
        <translation>复制当前选中的组件</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>剪切(&amp;C)</translation>
    </message>
    <message>
        <source>Cut the currently selected component</source>
        <translation>剪切当前选中的组件</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>Copy components from clipboard to the currently selected container</source>
        <translation>将剪贴板中的组件粘贴到当前选中的容器</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Delete the currently selected component</source>
        <translation>删除当前选中的组件</translation>
    </message>
    <message>
        <source>Align Left Edges</source>
        <translation>左边对齐</translation>
    </message>
    <message>
        <source>Align Top Edges</source>
        <translation>顶边对齐</translation>
    </message>
    <message>
        <source>Align Right Edges</source>
        <translation>右边对齐</translation>
    </message>
    <message>
        <source>Align Bottom Edges</source>
        <translation>底边对齐</translation>
    </message>
    <message>
        <source>Match Height of First Selected</source>
        <translation>与首选控件同高</translation>
    </message>
    <message>
        <source>Give the selected controls the height of the first selected one</source>
        <translation>使选中的控件与第一个选中的控件同高</translation>
    </message>
    <message>
        <source>Match Width of First Selected</source>
        <translation>与首选控件同宽</translation>
    </message>
    <message>
        <source>Give the selected controls the width of the first selected one</source>
        <translation>使选中的控件与第一个选中的控件同宽</translation>
    </message>
    <message>
        <source>Center Horizontally in Parent</source>
        <translation>在父控件中水平居中</translation>
    </message>
    <message>
        <source>Center the selected controls horizontally in their parent</source>
        <translation>将选中的控件在其父控件中水平居中</translation>
    </message>
    <message>
        <source>Center Vertically in Parent</source>
        <translation>在父控件中垂直居中</translation>
    </message>
    <message>
        <source>Center the selected controls vertically in their parent</source>
        <translation>将选中的控件在其父控件中垂直居中</translation>
    </message>
    <message>
        <source>Space Equally Horizontally</source>
        <translation>水平等间距</translation>
    </message>
    <message>
        <source>Give three or more selected controls equal gaps from left to right</source>
        <translation>使三个或更多选中的控件从左到右间距相等</translation>
    </message>
    <message>
        <source>Space Equally Vertically</source>
        <translation>垂直等间距</translation>
    </message>
    <message>
        <source>Give three or more selected controls equal gaps from top to bottom</source>
        <translation>使三个或更多选中的控件从上到下间距相等</translation>
    </message>
    <message>
        <source>Same Width</source>
        <translation>同宽</translation>
    </message>
    <message>
        <source>Make the selected controls as wide as the widest of them</source>
        <translation>使选中的控件与其中最宽的一样宽</translation>
    </message>
    <message>
        <source>Same Height</source>
        <translation>同高</translation>
    </message>
    <message>
        <source>Make the selected controls as tall as the tallest of them</source>
        <translation>使选中的控件与其中最高的一样高</translation>
    </message>
    <message>
        <source>S&amp;nap to Guides</source>
        <translation>对齐参考线(&amp;N)</translation>
    </message>
    <message>
        <source>Snap dragged controls to their neighbours and the parent&apos;s edges; hold Alt while dragging to place freely</source>
        <translation>拖动的控件吸附到相邻控件和父控件的边缘；拖动时按住 Alt 可自由放置</translation>
    </message>
    <message>
        <source>A&amp;lign</source>
        <translation>对齐(&amp;L)</translation>
    </message>
    <message>
        <source>Make same size</source>
        <translation>大小相同</translation>
    </message>
    <message>
        <source>Make same size to first selected Control</source>
        <translation>与第一个选中的控件大小相同</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>预览(&amp;V)</translation>
    </message>
    <message>
        <source>Preview the currently designed window</source>
        <translation>预览当前设计的窗口</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>关闭(&amp;L)</translation>
    </message>
    <message>
        <source>Close the current TabSheet</source>
        <translation>关闭当前标签页</translation>
    </message>
    <message>
        <source>Open in Explorer</source>
        <translation>在文件管理器中打开</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>设置(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Associate Design Files</source>
        <translation>关联设计文件</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>Windows Resource Editor</source>
        <translation>Windows 资源编辑器</translation>
    </message>
    <message>
        <source>Fix Old pvd</source>
        <translation>修复旧版 pvd</translation>
    </message>
    <message>
        <source>Rewrite an old design file as a plain binary design stream</source>
        <translation>将旧版设计文件重写为普通二进制设计流</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Save current design as file</source>
        <translation>将当前设计另存为文件</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>全部保存</translation>
    </message>
    <message>
        <source>Save all currently opened files</source>
        <translation>保存所有已打开的文件</translation>
    </message>
    <message>
        <source>Save As Project</source>
        <translation>另存为项目</translation>
    </message>
    <message>
        <source>Export the opened window design file to a main.go file</source>
        <translation>将打开的窗口设计文件导出为 main.go 文件</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>Close the current design window</source>
        <translation>关闭当前设计窗口</translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation>清除历史记录</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Quick Copy Name</source>
        <translation>快速复制名称</translation>
    </message>
    <message>
        <source>Quickly edit components</source>
        <translation>快速编辑组件</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑框</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>按钮</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>面板</translation>
    </message>
    <message>
        <source>ImageList</source>
        <translation>图像列表</translation>
    </message>
    <message>
        <source>MainMenu</source>
        <translation>主菜单</translation>
    </message>
    <message>
        <source>PopupMenu</source>
        <translation>弹出菜单</translation>
    </message>
    <message>
        <source>ActionList</source>
        <translation>动作列表</translation>
    </message>
    <message>
        <source>not implemented.</source>
        <translation>尚未实现。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>设置(&amp;S)</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read (%2). Default settings are used and the file is left unchanged.</source>
        <translation>无法读取设置文件“%1”（%2）。将使用默认设置，该文件保持不变。</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>Undo the last change of the design</source>
        <translation>撤销对设计的最后一次更改</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Redo the change undone last</source>
        <translation>重做最后撤销的更改</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>Select every component of the design</source>
        <translation>选择设计中的所有组件</translation>
    </message>
    <message>
        <source>Object &amp;Inspector</source>
        <translation>对象查看器(&amp;I)</translation>
    </message>
    <message>
        <source>Bring the object inspector forward, ready to filter its properties</source>
        <translation>显示对象查看器，并准备筛选属性</translation>
    </message>
    <message>
        <source>Put the selected controls behind their siblings</source>
        <translation>将所选控件置于同级控件之后</translation>
    </message>
    <message>
        <source>Put the selected controls in front of their siblings</source>
        <translation>将所选控件置于同级控件之前</translation>
    </message>
    <message>
        <source>&amp;Tab Order...</source>
        <translation>Tab 顺序(&amp;T)...</translation>
    </message>
    <message>
        <source>Edit the tab order of the selected control's container</source>
        <translation>编辑所选控件所在容器的 Tab 顺序</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>Forget the recently opened files</source>
        <translation>清除最近打开的文件记录</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>最近打开(&amp;R)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(无)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no longer exists; it was removed from the recent files.</source>
        <translation>“%1”已不存在，已从最近打开的文件中移除。</translation>
    </message>
    <message>
        <source>Quick Edit</source>
        <translation>快速编辑</translation>
    </message>
    <message>
        <source>Edit the first selected component&apos;s most used properties</source>
        <translation>编辑首个选中组件最常用的属性</translation>
    </message>
    <message>
        <source>Mirror Horizontally</source>
        <translation>水平镜像</translation>
    </message>
    <message>
        <source>Swap the selected controls&apos; places from left to right</source>
        <translation>将选中控件的位置左右互换</translation>
    </message>
    <message>
        <source>Mirror Vertically</source>
        <translation>垂直镜像</translation>
    </message>
    <message>
        <source>Swap the selected controls&apos; places from top to bottom</source>
        <translation>将选中控件的位置上下互换</translation>
    </message>
</context>
<context>
    <name>TfrmSettings</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>project settings</source>
        <translation>项目设置</translation>
    </message>
    <message>
        <source>Use &quot;go:embed&quot; go 1.16+</source>
        <translation>使用 &quot;go:embed&quot;（go 1.16+）</translation>
    </message>
    <message>
        <source>The Go module path of the Pavex binding, used in every generated import line.</source>
        <translation>Pavex 绑定的 Go 模块路径，用于每一条生成的 import 语句。</translation>
    </message>
    <message>
        <source>Pavex module path:</source>
        <translation>Pavex 模块路径：</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Go module path. Use letters, digits and the characters . _ ~ - separated by single slashes.</source>
        <translation>“%1”不是有效的 Go 模块路径。请使用字母、数字和字符 . _ ~ -，各部分之间用单个斜杠分隔。</translation>
    </message>
    <message>
        <source>Use &quot;go:embed&quot;: the generated Go file embeds the design file with the go:embed directive (Go 1.16 or later) instead of carrying its bytes in the source.

Pavex module path: the import path of the Pavex binding written into the generated Go files. Leave it empty for the default.</source>
        <translation>使用 &quot;go:embed&quot;：生成的 Go 文件通过 go:embed 指令（Go 1.16 或更高版本）嵌入设计文件，而不是在源代码中写出其字节。

Pavex 模块路径：写入生成的 Go 文件中的 Pavex 绑定导入路径。留空则使用默认值。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Go module path: %2.</source>
        <translation>“%1”不是 Go 模块路径：%2。</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Linux (GTK 2)</source>
        <translation>Linux (GTK 2)</translation>
    </message>
    <message>
        <source>The platform whose fonts and control sizes the designer imitates when it sizes and lays out controls.</source>
        <translation>设计器在调整控件大小和布局时所模仿的平台字体与控件尺寸。</translation>
    </message>
    <message>
        <source>Layout metrics:</source>
        <translation>布局度量：</translation>
    </message>
    <message>
        <source>Use &quot;go:embed&quot;: the generated Go file embeds the design file with the go:embed directive (Go 1.16 or later) instead of carrying its bytes in the source.

Pavex module path: the import path of the Pavex binding written into the generated Go files. Leave it empty for the default.

Layout metrics: the fonts and control sizes auto-size and layout follow, those of Windows or of Linux with GTK 2. Open designs follow at once; a design file keeps its stored sizes until you edit it.</source>
        <translation>使用 &quot;go:embed&quot;：生成的 Go 文件通过 go:embed 指令（Go 1.16 或更高版本）嵌入设计文件，而不是在源代码中写出其字节。

Pavex 模块路径：写入生成的 Go 文件中的 Pavex 绑定导入路径。留空则使用默认值。

布局度量：自动大小和布局所依据的字体与控件尺寸，可选 Windows 或使用 GTK 2 的 Linux。已打开的设计会立即更新；设计文件在您编辑之前保留其存储的尺寸。</translation>
    </message>
</context>
<context>
    <name>TfrmShortCutEditor</name>
    <message>
        <source>Shortcut</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Press the key combination:</source>
        <translation>请按下组合键：</translation>
    </message>
    <message>
        <source>Or choose the keys:</source>
        <translation>或选择按键：</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Meta</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TfrmStringsEditor</name>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>文本文件 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Strings Editor</source>
        <translation>字符串编辑器</translation>
    </message>
    <message>
        <source>Cl&amp;ear</source>
        <translation>清除(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>载入(&amp;L)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>保存(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for a list of strings.</source>
        <translation>“%1”太大，无法作为字符串列表。</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 行</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 个字符</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 个字符</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>Load Lines</source>
        <translation>载入行</translation>
    </message>
    <message>
        <source>Save Lines</source>
        <translation>保存行</translation>
    </message>
</context>
<context>
    <name>TfrmTextEditor</name>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Ctrl+Enter confirms.</source>
        <translation>按 Ctrl+Enter 确认。</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TActionListComponentEditor</name>
    <message>
        <source>ActionList Editor</source>
        <translation>动作列表编辑器</translation>
    </message>
</context>
<context>
    <name>TCollectionComponentEditor</name>
    <message>
        <source>Columns Editor...</source>
        <translation>列编辑器...</translation>
    </message>
    <message>
        <source>Panels Editor...</source>
        <translation>面板编辑器...</translation>
    </message>
    <message>
        <source>Sections Editor...</source>
        <translation>分节编辑器...</translation>
    </message>
</context>
<context>
    <name>TImageListComponentEditor</name>
    <message>
        <source>Edit Images...</source>
        <translation>编辑图像...</translation>
    </message>
</context>
<context>
    <name>TOIPropertyGrid</name>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Handler</source>
        <translation>处理程序</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>Create handler</source>
        <translation>创建处理程序</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>编辑...</translation>
    </message>
</context>
<context>
    <name>TOIValueDelegate</name>
    <message>
        <source>Edit in a dialog (Ctrl+Enter)</source>
        <translation>在对话框中编辑 (Ctrl+Enter)</translation>
    </message>
</context>
<context>
    <name>TObjectInspectorDlg</name>
    <message>
        <source>Filter properties</source>
        <translation>筛选属性</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>事件</translation>
    </message>
</context>
<context>
    <name>TPageControlComponentEditor</name>
    <message>
        <source>New Page</source>
        <translation>新建页</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Delete Page</source>
        <translation>删除页</translation>
    </message>
</context>
<context>
    <name>TStringsComponentEditor</name>
    <message>
        <source>Items...</source>
        <translation>项目...</translation>
    </message>
</context>
<context>
    <name>TTabOrderComponentEditor</name>
    <message>
        <source>Tab Order...</source>
        <translation>Tab 顺序...</translation>
    </message>
</context>
<context>
    <name>TToolBarComponentEditor</name>
    <message>
        <source>New Button</source>
        <translation>新建按钮</translation>
    </message>
    <message>
        <source>New Separator</source>
        <translation>新建分隔符</translation>
    </message>
    <message>
        <source>New Check Button</source>
        <translation>新建复选按钮</translation>
    </message>
</context>
<context>
    <name>TfrmActionListEditor</name>
    <message>
        <source>Action List Editor</source>
        <translation>动作列表编辑器</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add a new TAction</source>
        <translation>添加新的 TAction</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>删除所选</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move the action up in the list</source>
        <translation>在列表中上移动作</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Move the action down in the list</source>
        <translation>在列表中下移动作</translation>
    </message>
    <message>
        <source>&amp;Category</source>
        <translation>类别(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>动作(&amp;A)</translation>
    </message>
    <message>
        <source>&lt;All&gt;</source>
        <translation>&lt;全部&gt;</translation>
    </message>
    <message>
        <source>&lt;No category&gt;</source>
        <translation>&lt;无类别&gt;</translation>
    </message>
    <message>
        <source>Add Action</source>
        <translation>添加动作</translation>
    </message>
    <message>
        <source>Delete Action</source>
        <translation>删除动作</translation>
    </message>
    <message>
        <source>Delete Actions</source>
        <translation>删除动作</translation>
    </message>
    <message>
        <source>Move Action Up</source>
        <translation>上移动作</translation>
    </message>
    <message>
        <source>Move Action Down</source>
        <translation>下移动作</translation>
    </message>
</context>
<context>
    <name>TfrmItemsEditor</name>
    <message>
        <source>Tree View Items</source>
        <translation>树视图项目</translation>
    </message>
    <message>
        <source>List View Items</source>
        <translation>列表视图项目</translation>
    </message>
    <message>
        <source>&amp;New Item</source>
        <translation>新建项目(&amp;N)</translation>
    </message>
    <message>
        <source>New &amp;Subitem</source>
        <translation>新建子项目(&amp;S)</translation>
    </message>
    <message>
        <source>New &amp;Column Text</source>
        <translation>新建列文本(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>上移(&amp;U)</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>下移(&amp;W)</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>文本(&amp;T)：</translation>
    </message>
    <message>
        <source>&amp;Caption:</source>
        <translation>标题(&amp;C)：</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(无)</translation>
    </message>
    <message>
        <source>&amp;Image index:</source>
        <translation>图像索引(&amp;I)：</translation>
    </message>
    <message>
        <source>S&amp;elected index:</source>
        <translation>选中图像索引(&amp;E)：</translation>
    </message>
    <message>
        <source>St&amp;ate index:</source>
        <translation>状态索引(&amp;A)：</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Item%1</source>
        <translation>Item%1</translation>
    </message>
    <message>
        <source>Items Editor...</source>
        <translation>项目编辑器...</translation>
    </message>
</context>
<context>
    <name>TfrmMenuEditor</name>
    <message>
        <source>Menu Editor</source>
        <translation>菜单编辑器</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add a new TMenuItem</source>
        <translation>添加新的 TMenuItem</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>删除所选</translation>
    </message>
    <message>
        <source>Add Splitter</source>
        <translation>添加分隔线</translation>
    </message>
    <message>
        <source>Add a menu splitter</source>
        <translation>添加菜单分隔线</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move current menu item up</source>
        <translation>上移当前菜单项</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Move current menu item down</source>
        <translation>下移当前菜单项</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>左移</translation>
    </message>
    <message>
        <source>Move current menu item left</source>
        <translation>左移当前菜单项</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>右移</translation>
    </message>
    <message>
        <source>Move current menu item right</source>
        <translation>右移当前菜单项</translation>
    </message>
</context>
<context>
    <name>TfrmQuickEdit</name>
    <message>
        <source>Quick Edit</source>
        <translation>快速编辑</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>布局</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左侧</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>客户区</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右侧</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>BorderSpacing</source>
        <translation>边框间距</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>自定义...</translation>
    </message>
</context>
<context>
    <name>TfrmTabOrderEditor</name>
    <message>
        <source>Tab Order</source>
        <translation>Tab 顺序</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Sort by Position</source>
        <translation>按位置排序</translation>
    </message>
    <message>
        <source>Order every container's controls top to bottom, then left to right</source>
        <translation>将每个容器中的控件按从上到下、再从左到右排序</translation>
    </message>
    <message>
        <source>Tab Order of %1</source>
        <translation>%1 的 Tab 顺序</translation>
    </message>
    <message>
        <source>Move Tab Order Up</source>
        <translation>上移 Tab 顺序</translation>
    </message>
    <message>
        <source>Move Tab Order Down</source>
        <translation>下移 Tab 顺序</translation>
    </message>
    <message>
        <source>Sort Tab Order</source>
        <translation>排序 Tab 顺序</translation>
    </message>
</context>
<context>
    <name>TMiniWebview</name>
    <message>
        <source>Web view unavailable: the browser does not run as root unless QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox is set.</source>
        <translation>网页视图不可用：以 root 身份运行时，除非设置 QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox，否则浏览器无法运行。</translation>
    </message>
    <message>
        <source>Web view unavailable: this program was built without Qt WebEngine.</source>
        <translation>网页视图不可用：本程序构建时未包含 Qt WebEngine。</translation>
    </message>
</context>
</TS>
